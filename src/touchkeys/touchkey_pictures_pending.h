// Placeholder for the touch-key picture cache, until the touch keys are built.
#pragma once

// Disposes every cached touch-key picture and clears the cache slots.
void EraseAllPictures();

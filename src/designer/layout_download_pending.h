// Placeholder for fetching a layout by name, until the layout designer's downloads are built.
#pragma once

#include <string>

// Fetches the named layout and applies it to the active tab.
int DownloadLayoutApply(const std::string& name);

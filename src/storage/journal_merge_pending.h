// The journal merge the main loop runs, before the session journal's merge is built.
#pragma once

// Posts a pending last payment into the journal and clears the merge request.
int merge_transactions_to_logs();

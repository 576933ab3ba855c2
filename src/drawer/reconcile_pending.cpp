// Placeholders of the reconciliation window until its controls can be made.
#include "drawer/reconcile.h"

#include "platform/unbuilt.h"

// Each function here reports its own name through unbuilt and then returns 0, the same result the
// header gives for a finished call, so a caller cannot tell from the return value that nothing
// happened.
int MakeReconcileWindow() {
    unbuilt("MakeReconcileWindow");
    return 0;
}
int build_rc_buttons() {
    unbuilt("build_rc_buttons");
    return 0;
}
int handle_reconcile(int) {
    unbuilt("handle_reconcile");
    return 0;
}
int keypress_reconcile(int) {
    unbuilt("keypress_reconcile");
    return 0;
}
int print_drawer_reconcile(int) {
    unbuilt("print_drawer_reconcile");
    return 0;
}
std::vector<ReconcileReportRow> reconcile_report_rows() {
    unbuilt("reconcile_report_rows");
    return {};
}

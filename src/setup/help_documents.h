// Help and information documents: the read-only help window 161 over the documents of the help
// folder among the resources, and the editable information windows 172 (contacts), 173 (items)
// and 174 (any other) over a record's RTF document in the text folder (11).
//
// Each information window keeps the name of its own document, so Save writes what that window
// shows under its name. A window whose text was edited asks before it closes or loads another
// document. Saving replaces the file atomically and says so when it fails.
#pragma once

#include <cstdint>
#include <string>

// The name of the information document last chosen.
inline std::string gRTFDocName;
// The window whose text view the last open or forward command concerned.
inline int32_t gOnlineHelpView = 0;

// The text view of every help and information window.
constexpr int kDocumentView = 100;
// The help folder among the resources.
constexpr const char* kLocalHelpFolder = "help";

// Builds the window when needed and brings it forward; its view's window number.
int BuildOnlineHelpWnd(int window);
// Window 161 with the user guide. Returns 0.
int LocalHelp();
// Loads a document of `folder` into the view of gOnlineHelpView: 0 loaded, 1 missing, else the
// read error. A missing document leaves the text as it was.
int OpenRTFDoc(const std::string& name, int16_t folder);
// Sets label 2 of the window to the document name, a link to that document. Returns 0.
int SetRTFButton(const std::string& name, int window);
// Writes the information window in front as RTF under its own document name in `folder`;
// 0 or the error (shown to the user).
int SaveRTFDoc(const std::string& name, int16_t folder);
// Loads a help document of the help folder into window 161; 0, or 1 when it is missing.
int load_help_document(const std::string& name);
// The Document menu's "Text Document" for the window and tab in front.
void text_document_command();
// The document name an information window shows ("" none).
std::string information_document_name(int window);

// Sets every global above back to its value at program start.
inline void reset_help_documents() {
    gRTFDocName = {};
    gOnlineHelpView = 0;
}

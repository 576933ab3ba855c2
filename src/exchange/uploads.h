// Uploads: a report file to the shop's upload address (the Report Upload form of window 112)
// and a Desktop file to the support server (the File Upload Results form).
//
// Only https:// (PUT), ftp:// with TLS required and ftps:// addresses are used; plain FTP,
// http:// and an address carrying a user or password are refused before any connection. The
// account goes apart from the address: the report upload's user (preference 135) and password
// (the secret store's entry of preference 136), the support upload's account from the secret
// store; none is built in, and no password is ever shown, logged or put into an address. The
// log shows what the transfer reports (connected, progress, done); success is the server's reply.
#pragma once

#include <cstdint>
#include <string>

// Controls of window 112's forms.
constexpr int kUploadLogBox = 99; // Report Upload: the log
constexpr int kUploadRetryButton = 2223;
constexpr int kUploadDoneButton = 2222;
constexpr int kUploadResultsText = 10; // both forms: the heading text
constexpr int kUploadResultsLog = 1;   // File Upload Results: the log

// Installation settings of the support upload: its address (application preference key) and
// its account (secret store keys).
constexpr const char* kSupportServerKey = "SupportServerAddress";
constexpr const char* kSupportUserSecret = "support upload user";
constexpr const char* kSupportPasswordSecret = "support upload password";

// 1 when the last upload succeeded, 0 when it failed (or none ran yet).
inline int16_t g_uploadcomplete = 0;

// Uploads the file `name` of the preferences folder to the upload address (preference 137).
// Result 0.
int ftp_file(const std::string& name);
// Uploads the file `name` of the Desktop to the support server. Result 0.
int send_data_folder(const std::string& name);
// The Help menu's "FTP a file on the Desktop": asks, lets the user choose a Desktop file and
// uploads it. Result 0.
int support_upload();

// The support upload's name at the server: the company name (cleaned, at most 20, or 10 for a
// file name over 11 characters), "_" and the file name; its last 28 characters when longer
// than 30.
std::string support_destination_name(const std::string& company, const std::string& file);

// Builds the File Upload Results form of window 112, or brings it forward.
void build_upload_results_form();

// Sets every global above back to its value at program start.
inline void reset_uploads() {
    g_uploadcomplete = 0;
}

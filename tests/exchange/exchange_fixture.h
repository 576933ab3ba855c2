// The exchange suite's fixture: a temporary home with the folder table set up, the arrays
// empty, a loopback HTTPS server with a test authority, and scripted dialogs.
#pragma once

#include "cards/gateway_https_fake.h"
#include "support/fixture.h"

#include <memory>
#include <string>

class ExchangeTest : public TempHome {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the HTTPS server; the download address (110) and the tablet server point at it.
    void start_server();
    // The server's base "https://127.0.0.1:<port>/".
    std::string base() const;
    // Serves one answer.
    void serve(int status, const std::string& body, const std::string& location = {});
    // Path of a file in a folder of the folder table.
    std::string path_in(int folder, const std::string& name) const;

    std::unique_ptr<GatewayHttpsFake> server;
};

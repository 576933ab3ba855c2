// The gateway tests' shop: an empty database with program defaults, a frozen clock, scripted
// dialogs, the fake HID bus, secrets in the per-user file, and the gateway's installation
// settings pointing at a loopback HTTPS fake that trusts only its own test authority.
#pragma once

#include "cards/gateway_https_fake.h"
#include "support/fixture.h"

#include <memory>
#include <string>
#include <vector>

class GatewayTest : public TempHome {
protected:
    void SetUp() override;
    void TearDown() override;

    // A TStream reply of (name, value) elements inside RStream/CmdResponse and TranResponse, as
    // the gateway answers: the pairs are written in the order given, no white space.
    static std::string reply(const std::vector<std::pair<std::string, std::string>>& pairs);
    // An approved credit sale reply for the amount (CmdStatus, TextResponse "AP", Authorize ...).
    static std::string approved(const std::string& amount, const std::string& record = "RN/1");
    // Queues an answer of the fake: a result of the operation holding the reply.
    void answer_with(const std::string& reply_xml,
                     const std::string& operation = "CreditTransaction");
    // The last request's tran text (decoded from the envelope), and its password.
    std::string last_tran();
    std::string last_pw();
    int asked(const std::string& title_part);

    std::unique_ptr<GatewayHttpsFake> fake;
};

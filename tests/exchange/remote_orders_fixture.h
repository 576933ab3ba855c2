// The remote-order tests' shop: the order tests' database and order-entry state, the "remote"
// folder and a loopback HTTPS server standing in for the tablet exchange and the web store.
#pragma once

#include "cards/gateway_https_fake.h"
#include "orders/order_fixture.h"

#include <memory>
#include <string>
#include <vector>

class RemoteOrderTest : public OrderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void serve(int status, const std::string& body);
    // The saved open orders: their file names in the active-orders folder.
    std::vector<std::string> active_orders();
    // Entry k of a saved order file.
    std::string order_entry(const std::string& file, int k);
    // Lines (entries 1-200 that are not empty) of a saved order.
    int order_lines(const std::string& file);

    std::unique_ptr<GatewayHttpsFake> server;
    std::string base;
};

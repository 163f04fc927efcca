// Whether the machine can reach the internet, as the map asks before it requests tiles. The real
// test reads QNetworkInformation; tests and machines without a network backend script the answer.
// UI thread only.
#pragma once
#include <memory>

namespace korvi::web {

class IConnectionTest {
public:
    virtual ~IConnectionTest() = default;
    virtual bool IsConnected() const = 0;
};

// Qt's network information (NetworkManager where it runs). A machine whose backend cannot tell
// counts as connected: the page then tries its tiles and falls back to its grid when they fail,
// which is better than never showing a map to a user who is online.
std::unique_ptr<IConnectionTest> CreateNetworkConnectionTest();

class ScriptedConnectionTest : public IConnectionTest {
public:
    explicit ScriptedConnectionTest(bool connected = true) : connected_(connected) {}
    bool IsConnected() const override { return connected_; }
    void SetConnected(bool connected) { connected_ = connected; }

private:
    bool connected_;
};

}  // namespace korvi::web

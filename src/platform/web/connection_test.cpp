/*
 * Answers whether the internet is reachable by asking QNetworkInformation. It loads a backend the
 * first time it is needed, and treats any case it cannot tell as connected.
 */
#include "platform/web/connection_test.h"

#include <QNetworkInformation>

namespace korvi::web {
namespace {

class NetworkConnectionTest : public IConnectionTest {
public:
    // When no backend loads, the answer is true, so the map still tries its tiles.
    bool IsConnected() const override
    {
        // Loading is done once per process by Qt; later calls find the backend already there.
        if (!QNetworkInformation::instance() &&
            !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
            return true;
        const auto* information = QNetworkInformation::instance();
        if (!information)
            return true;
        // Local and Site mean a network without the internet, so they count as offline. Unknown
        // counts as online.
        switch (information->reachability()) {
        case QNetworkInformation::Reachability::Disconnected:
        case QNetworkInformation::Reachability::Local:
        case QNetworkInformation::Reachability::Site: return false;
        case QNetworkInformation::Reachability::Online:
        case QNetworkInformation::Reachability::Unknown: return true;
        }
        // Reached for any reachability value the switch does not list, which also counts as
        // connected.
        return true;
    }
};

}  // namespace

std::unique_ptr<IConnectionTest> CreateNetworkConnectionTest() { return std::make_unique<NetworkConnectionTest>(); }

}  // namespace korvi::web

/*
 * Maps each status to fixed text; without a default case, compilers can warn about an unhandled
 * new status, and a value outside the enum gives "unknown".
 */
#include "platform/services/ServiceTypes.h"

namespace cv {

const char* ServiceStatusName(ServiceStatus status) {
    switch (status) {
    case ServiceStatus::SUCCESS:
        return "success";
    case ServiceStatus::FAILURE:
        return "failure";
    case ServiceStatus::CANCELED:
        return "canceled";
    case ServiceStatus::NOT_SIGNED_IN:
        return "not signed in";
    case ServiceStatus::BAD_INPUT:
        return "bad input";
    }
    return "unknown";
}

} // namespace cv

#include "server/Answer.h"

#include "Corvel/Common/Json.h"

namespace loopback {

// Through jsonText, so that decimals keep their own digits.
Answer Answer::json(const nlohmann::json& body, int status) { return {.status = status, .body = corvel::jsonText(body)}; }

Answer Answer::error(int status, const std::string& message) {
    return json(nlohmann::json{{"message", message}}, status);
}

}  // namespace loopback

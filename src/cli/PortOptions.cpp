#include "cli/PortOptions.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <map>

namespace {

template <typename Code>
bool parseChoice(const std::string& text, const std::map<std::string, Code>& choices,
                 std::uint8_t& value) {
    const auto it = choices.find(text);
    if (it == choices.end())
        return false;
    value = static_cast<std::uint8_t>(it->second);
    return true;
}

} // namespace

bool parseCount(const std::string& text, unsigned long min, unsigned long max,
                unsigned long& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value >= min && value <= max;
}

bool parseSeconds(const std::string& text, double& seconds) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, seconds);
    // A day at most: longer waits are better left without a limit.
    return result.ec == std::errc() && result.ptr == end && seconds > 0 && seconds <= 86400;
}

std::optional<bool> parsePortOption(const std::string& name, const std::string& value,
                                    PortOptions& options) {
    PortSettings& s = options.settings;
    unsigned long number = 0;
    if (name == "--device") {
        options.device = value;
        return !value.empty();
    }
    if (name == "--baud") {
        const bool ok = parseCount(value, 1, INT32_MAX, number);
        s.m_nBaudRate = static_cast<std::uint32_t>(number);
        return ok;
    }
    if (name == "--data") {
        const bool ok = parseCount(value, 5, 8, number);
        s.m_nDataBits = static_cast<std::uint8_t>(number);
        return ok;
    }
    if (name == "--stop") {
        const bool ok = parseCount(value, 1, 2, number);
        s.m_nStopBits = static_cast<std::uint8_t>(number);
        return ok;
    }
    using Parity = PortSettings::Parity;
    using Flow = PortSettings::Flow;
    if (name == "--parity") {
        return parseChoice<Parity>(
            value, {{"none", Parity::None}, {"even", Parity::Even}, {"odd", Parity::Odd}},
            s.m_nParity);
    }
    if (name == "--flow") {
        return parseChoice<Flow>(
            value, {{"none", Flow::None}, {"rtscts", Flow::RtsCts}, {"xonxoff", Flow::XonXoff}},
            s.m_nFlow);
    }
    return std::nullopt;
}

std::unique_ptr<QCoreApplication> makePortApplication() {
    static int argc = 1;
    static char name[] = "dovrelin-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

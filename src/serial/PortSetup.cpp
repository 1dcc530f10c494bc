#include "serial/PortSetup.h"

#include <QSerialPort>

#include <climits>

namespace {

std::optional<QSerialPort::Parity> parityOf(std::uint8_t code) {
    switch (static_cast<PortSettings::Parity>(code)) {
    case PortSettings::Parity::None:
        return QSerialPort::NoParity;
    case PortSettings::Parity::Odd:
        return QSerialPort::OddParity;
    case PortSettings::Parity::Even:
        return QSerialPort::EvenParity;
    case PortSettings::Parity::Mark:
        return QSerialPort::MarkParity;
    case PortSettings::Parity::Space:
        return QSerialPort::SpaceParity;
    }
    return std::nullopt;
}

std::optional<QSerialPort::StopBits> stopBitsOf(std::uint8_t code) {
    switch (code) {
    case 1:
        return QSerialPort::OneStop;
    case 2:
        return QSerialPort::TwoStop;
    case PortSettings::kStopOneAndHalf:
        return QSerialPort::OneAndHalfStop;
    default:
        return std::nullopt;
    }
}

std::optional<QSerialPort::FlowControl> flowOf(std::uint8_t code) {
    switch (static_cast<PortSettings::Flow>(code)) {
    case PortSettings::Flow::None:
        return QSerialPort::NoFlowControl;
    case PortSettings::Flow::RtsCts:
        return QSerialPort::HardwareControl;
    case PortSettings::Flow::XonXoff:
        return QSerialPort::SoftwareControl;
    }
    return std::nullopt;
}

bool fail(QString& reason, const QString& why) {
    reason = why;
    return false;
}

} // namespace

bool applyPortSettings(QSerialPort& port, const std::optional<PortSettings>& settings,
                       QString& reason) {
    if (!settings)
        return fail(reason, QStringLiteral("the port has never been configured"));
    const auto parity = parityOf(settings->m_nParity);
    const auto stopBits = stopBitsOf(settings->m_nStopBits);
    const auto flow = flowOf(settings->m_nFlow);
    if (settings->m_nBaudRate == 0 || settings->m_nBaudRate > std::uint32_t(INT32_MAX))
        return fail(reason, QStringLiteral("unsupported baud rate %1").arg(settings->m_nBaudRate));
    if (settings->m_nDataBits < 5 || settings->m_nDataBits > 8)
        return fail(reason, QStringLiteral("unsupported data bits %1").arg(settings->m_nDataBits));
    if (!parity || !stopBits || !flow)
        return fail(reason, QStringLiteral("unsupported parity, stop bits or flow control"));
    const bool applied =
        port.setBaudRate(static_cast<qint32>(settings->m_nBaudRate)) &&
        port.setDataBits(static_cast<QSerialPort::DataBits>(settings->m_nDataBits)) &&
        port.setParity(*parity) && port.setStopBits(*stopBits) && port.setFlowControl(*flow);
    return applied || fail(reason, port.errorString());
}

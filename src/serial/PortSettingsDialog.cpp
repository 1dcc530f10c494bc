#include "serial/PortSettingsDialog.h"

#include "res/ResourceIds.h"
#include "serial/PortSettingsStore.h"
#include "widgets/MessageBox.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QSpinBox>
#include <QValidator>

namespace {

constexpr int kLabelX = 7;
constexpr int kLabelWidth = 60;
constexpr int kFieldX = 70;
constexpr int kFieldWidth = 113;
constexpr int kRowHeight = 12;

constexpr int kBaudRates[] = {110,   300,   600,   1200,  2400,   4800,   9600,
                              14400, 19200, 38400, 57600, 115200, 230400, 460800};

// Keeps a typed device path within the record's path field.
class DevicePathValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return input.toUtf8().size() <= PortSettings::kPathBytes ? Acceptable : Invalid;
    }
};

QStringList knownDevices(int nPort, const QString& current) {
    QStringList devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices << info.systemLocation();
    devices << PortSettings::defaultDevice(nPort);
    if (!current.isEmpty())
        devices << current;
    devices.sort();
    devices.removeDuplicates();
    return devices;
}

} // namespace

PortSettingsDialog::PortSettingsDialog(const QString& portName, int nPort,
                                       const PortSettings& settings, int xoffWaitSeconds,
                                       QWidget* parent)
    : QDialog(parent), m_template(this, QStringLiteral("%1 のﾌﾟﾛﾊﾟﾃｨ").arg(portName), 190, 150),
      m_settings(settings) {
    m_device = addRow(7, QStringLiteral("ﾃﾞﾊﾞｲｽ(&V):"), Res::kCtlPortDevice, true);
    m_device->addItems(knownDevices(nPort, settings.m_strDevice));
    m_device->setValidator(new DevicePathValidator(m_device));
    m_device->setEditText(settings.deviceFor(nPort));

    m_baudRate = addRow(24, QStringLiteral("ﾋﾞｯﾄ/秒(&B):"), Res::kCtlPortBaudRate, true);
    for (int rate : kBaudRates)
        m_baudRate->addItem(QString::number(rate));
    m_baudRate->setValidator(new QIntValidator(1, INT32_MAX, m_baudRate));
    m_baudRate->setEditText(QString::number(settings.m_nBaudRate));

    m_dataBits = addChoices(41, QStringLiteral("ﾃﾞｰﾀ ﾋﾞｯﾄ(&D):"), Res::kCtlPortDataBits,
                            {{"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}}, settings.m_nDataBits);
    m_parity = addChoices(58, QStringLiteral("ﾊﾟﾘﾃｨ(&P):"), Res::kCtlPortParity,
                          {{"なし", 0}, {"奇数", 1}, {"偶数", 2}, {"ﾏｰｸ", 3}, {"ｽﾍﾟｰｽ", 4}},
                          settings.m_nParity);
    m_stopBits = addChoices(75, QStringLiteral("ｽﾄｯﾌﾟ ﾋﾞｯﾄ(&S):"), Res::kCtlPortStopBits,
                            {{"1", 1}, {"1.5", PortSettings::kStopOneAndHalf}, {"2", 2}},
                            settings.m_nStopBits);
    m_flow =
        addChoices(92, QStringLiteral("ﾌﾛｰ制御(&F):"), Res::kCtlPortFlow,
                   {{"なし", 0}, {"ﾊｰﾄﾞｳｪｱ (RTS/CTS)", 1}, {"Xon / Xoff", 2}}, settings.m_nFlow);
    m_xoffWait = new QSpinBox(this);
    m_xoffWait->setRange(PortSettingsStore::kMinXoffWait, PortSettingsStore::kMaxXoffWait);
    m_xoffWait->setSuffix(QStringLiteral(" 秒"));
    m_xoffWait->setValue(xoffWaitSeconds);
    placeRow(109, QStringLiteral("XOFF 待ち時間(&W):"), m_xoffWait, Res::kCtlPortXoffWait);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setDefault(true);
    m_template.place(ok, Res::kIdOk, 79, 129, 50, 14);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(&C)"), this);
    m_template.place(cancel, Res::kIdCancel, 133, 129, 50, 14);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QComboBox* PortSettingsDialog::addRow(int y, const QString& label, int id, bool editable) {
    auto* field = new QComboBox(this);
    field->setEditable(editable);
    if (editable)
        field->setInsertPolicy(QComboBox::NoInsert);
    placeRow(y, label, field, id);
    return field;
}

void PortSettingsDialog::placeRow(int y, const QString& label, QWidget* field, int id) {
    auto* text = new QLabel(label, this);
    text->setBuddy(field);
    m_template.place(text, 0, kLabelX, y + 2, kLabelWidth, 8);
    m_template.place(field, id, kFieldX, y, kFieldWidth, kRowHeight);
}

QComboBox*
PortSettingsDialog::addChoices(int y, const QString& label, int id,
                               std::initializer_list<std::pair<const char*, int>> choices,
                               int current) {
    QComboBox* field = addRow(y, label, id, false);
    for (const auto& [text, value] : choices)
        field->addItem(QString::fromUtf8(text), value);
    // A stored value outside the list shows no choice and stays as it is.
    field->setCurrentIndex(field->findData(current));
    return field;
}

int PortSettingsDialog::chosen(const QComboBox* field, int unset) {
    return field->currentIndex() < 0 ? unset : field->currentData().toInt();
}

PortSettings PortSettingsDialog::settings() const {
    PortSettings result = m_settings;
    result.m_strDevice = m_device->currentText().trimmed();
    result.m_nBaudRate = m_baudRate->currentText().toUInt();
    result.m_nDataBits = static_cast<std::uint8_t>(chosen(m_dataBits, m_settings.m_nDataBits));
    result.m_nParity = static_cast<std::uint8_t>(chosen(m_parity, m_settings.m_nParity));
    result.m_nStopBits = static_cast<std::uint8_t>(chosen(m_stopBits, m_settings.m_nStopBits));
    result.m_nFlow = static_cast<std::uint8_t>(chosen(m_flow, m_settings.m_nFlow));
    return result;
}

int PortSettingsDialog::xoffWaitSeconds() const {
    return m_xoffWait->value();
}

void PortSettingsDialog::accept() {
    if (settings().m_nBaudRate == 0) {
        showMessage(this, Res::kStrPositiveInteger);
        m_baudRate->setFocus();
        m_baudRate->lineEdit()->selectAll();
        return;
    }
    QDialog::accept();
}

#include "serial/PortSettingsStore.h"

#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QSettings>

namespace {

QString settingsKey(const QString& value) {
    return loadString(Res::kStrSectionSettings) + QLatin1Char('/') + value;
}

QString portKey() {
    return settingsKey(loadString(Res::kStrCom));
}

QString recordKey(int port) {
    return settingsKey(loadString(Res::kStrCom1 + port) + QStringLiteral("DCB"));
}

QString xoffWaitKey() {
    return settingsKey(loadString(Res::kStrXoffWait));
}

} // namespace

PortSettingsStore::PortSettingsStore(QSettings& settings) : m_settings(settings) {}

void PortSettingsStore::load() {
    const int port = m_settings.value(portKey(), 0).toInt();
    m_nPort = port >= 0 && port < kPortCount ? port : 0;
    for (int i = 0; i < kPortCount; ++i)
        m_dcbPort[static_cast<size_t>(i)] = m_settings.value(recordKey(i)).toByteArray();
    bool isNumber = false;
    const int wait = m_settings.value(xoffWaitKey()).toInt(&isNumber);
    m_xoffWaitSeconds =
        isNumber && wait >= kMinXoffWait && wait <= kMaxXoffWait ? wait : kDefaultXoffWait;
}

void PortSettingsStore::storePort(int port) {
    m_nPort = port;
    m_settings.setValue(portKey(), port);
}

void PortSettingsStore::storeRecord(int port) {
    m_settings.setValue(recordKey(port), m_dcbPort[static_cast<size_t>(port)]);
}

void PortSettingsStore::storeXoffWait() {
    m_settings.setValue(xoffWaitKey(), m_xoffWaitSeconds);
}

void PortSettingsStore::sync() {
    m_settings.sync();
}

int PortSettingsStore::receiveIdle() const {
    return m_settings.value(settingsKey(loadString(Res::kStrReceiveIdle)), 5).toInt();
}

void PortSettingsStore::storeReceiveIdle(int seconds) {
    m_settings.setValue(settingsKey(loadString(Res::kStrReceiveIdle)), seconds);
}

#pragma once

class CPortDlg;
class PortSettingsStore;
class QWidget;

// Runs the port dialog and, on OK, stores the chosen port if it changed and
// the records confirmed in the dialog, as the send and the receive commands
// both do. False when the dialog was cancelled: nothing is stored then.
bool choosePort(CPortDlg& dialog, PortSettingsStore& ports, QWidget* mainWindow);

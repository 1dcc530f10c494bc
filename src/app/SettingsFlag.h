#pragma once

class QSettings;

// A setting that is on or off, kept as the integer 0 or 1 under "Settings",
// named by the string nameId: "FitOnOpen" (開いたら全体表示: every program
// fitted into its view as it opens; on until the user turns it off),
// "BlockDelete" (ﾌﾞﾛｯｸﾃﾞﾘｰﾄ: standard programs read without their lines that
// start with "/"; off at first), and the free view's "Perspective" (透視投影),
// "DepthColours" (深さで色分け), both off at first, and "Grid" (格子, on at
// first). A value stored keeps its value.
namespace SettingsFlag {

bool load(QSettings& settings, int nameId);
void store(QSettings& settings, int nameId, bool on);

} // namespace SettingsFlag

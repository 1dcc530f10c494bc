#include "res/StringTable.h"

#include <QHash>

namespace {

const QHash<int, QString>& table() {
    static const QHash<int, QString> strings = {
        {104, QStringLiteral("%lu KB")},
        {105, QStringLiteral("%lu KB (ﾄﾞﾗｲﾌﾞ %c:)")},
        {106, QStringLiteral("不明")},
        {128, QStringLiteral("Dovrelin")},
        {1000, QStringLiteral("上限または下限に達しています")},
        {1003, QStringLiteral("指定した通信ﾎﾟｰﾄは開けませんでした")},
        {1004, QStringLiteral("通信ﾎﾟｰﾄの設定に失敗しました")},
        {1006, QStringLiteral("ＮＣデータ送信に失敗しました")},
        {1007, QStringLiteral("ｷｬﾝｾﾙしましたが送信ｽﾚｯﾄﾞが待機時間をｵｰﾊﾞし，強制終了させました")},
        {1008, QStringLiteral("XOFF 待ち時間を過ぎても送信が再開されないため，送信を中止しました")},
        {1020, QStringLiteral("COM1")},
        {1021, QStringLiteral("COM2")},
        {1022, QStringLiteral("COM3")},
        {1023, QStringLiteral("COM4")},
        {10000, QStringLiteral("Ostrame")},
        {10010, QStringLiteral("Window")},
        {10011, QStringLiteral("Left")},
        {10012, QStringLiteral("Top")},
        {10013, QStringLiteral("Width")},
        {10014, QStringLiteral("Height")},
        {10015, QStringLiteral("Iconic")},
        {10016, QStringLiteral("Settings")},
        {10017, QStringLiteral("COM")},
        {10018, QStringLiteral("FitOnOpen")},
        {10019, QStringLiteral("RapidRate")},
        {10020, QStringLiteral("ToolChangeTime")},
        {10021, QStringLiteral("BlockDelete")},
        {10022, QStringLiteral("OpenFolder")},
        {10023, QStringLiteral("OpenFilter")},
        {10024, QStringLiteral("XoffWait")},
        {32772, QStringLiteral("Gｺｰﾄﾞを1ｽﾃｯﾌﾟづつ実行するためのﾀﾞｲｱﾛｸﾞを表示\nｽﾃｯﾌﾟ実行")},
        {32773, QStringLiteral("ﾃﾞｰﾀ全て描画します\n再描画")},
        {32774, QStringLiteral("Gｺｰﾄﾞﾀﾞｲｱﾛｸﾞ表示\nGｺｰﾄﾞﾀﾞｲｱﾛｸﾞ表示")},
        {32775, QStringLiteral("現在位置まで再描画します\n現在位置まで再描画")},
        {32777, QStringLiteral("元の設定画面の大きさに戻します\n表示を元に戻す")},
        {32778, QStringLiteral("切削の最大矩形を表示します(x,y)\n最大切削矩形表示")},
        {32781, QStringLiteral("GｺｰﾄﾞをRS-232Cにて送信します\nGｺｰﾄﾞ送信")},
        {32784, QStringLiteral("ﾌﾟﾛｸﾞﾗﾑ全体が画面に入るように表示します\n全体表示")},
        {32785, QStringLiteral("ﾌｧｲﾙを開いたときに全体表示します\n開いたら全体表示")},
        {32786, QStringLiteral("画面の中心を基準に拡大します\n拡大")},
        {32787, QStringLiteral("画面の中心を基準に縮小します\n縮小")},
        {32788, QStringLiteral("ﾌﾟﾛｸﾞﾗﾑの大きさ、加工時間と使う工具を表示します\n加工情報")},
        {32790, QStringLiteral("等角投影で表示します\n等角表示")},
        {32791, QStringLiteral("上面(+Z方向から見た XY 平面)を表示します\n上面表示")},
        {32792, QStringLiteral("正面(-Y方向から見た XZ 平面)を表示します\n正面表示")},
        {32793, QStringLiteral("側面(+X方向から見た YZ 平面)を表示します\n側面表示")},
        {32795, QStringLiteral("Gｺｰﾄﾞの「/」で始まる行を読み飛ばします\nﾌﾞﾛｯｸﾃﾞﾘｰﾄ")},
        {32796, QStringLiteral("Gｺｰﾄﾞ表示の指定した番号の行へ移動します\n指定行へ移動")},
        {33280, QStringLiteral("旋盤の ZX 平面(Z 右、X 上)で表示します\n旋盤表示")},
        {33281, QStringLiteral("旋盤表示で軸の下に対称な形も表示します\n断面表示")},
        {33282, QStringLiteral("ﾏｼﾆﾝｸﾞｾﾝﾀのﾌﾟﾛｸﾞﾗﾑとして読み直します\nﾏｼﾆﾝｸﾞｾﾝﾀ")},
        {33283, QStringLiteral("旋盤のﾌﾟﾛｸﾞﾗﾑとして読み直します\n旋盤")},
        {57344, QStringLiteral("Dovrelin")},
        {57345, QStringLiteral("ﾚﾃﾞｨ")},
        {59150, QStringLiteral("NCﾃﾞｰﾀ")},
        {59151, QStringLiteral("Gｺｰﾄﾞ")},
        {59152, QStringLiteral("ｴﾗｰ %1 行")},
        {59170, QStringLiteral("旋盤")},
        {57601, QStringLiteral("既存のﾌｧｲﾙを開く\n開く")},
        {57602, QStringLiteral("作業中のﾌｧｲﾙを閉じる\n閉じる")},
        {57603, QStringLiteral("作業中のﾌｧｲﾙを保存\n保存")},
        {57604, QStringLiteral("作業中のﾌｧｲﾙに名前を付けて保存\n名前をつけて保存")},
        {57616, QStringLiteral("指定のﾌｧｲﾙを開く")},
        {57634, QStringLiteral("選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\nｺﾋﾟ-")},
        {57636, QStringLiteral("Gｺｰﾄﾞ表示の中の文字列を検索します\n検索")},
        {57649, QStringLiteral("ｳｨﾝﾄﾞｳの下部にｱｲｺﾝを整列\nｱｲｺﾝの整列")},
        {57650, QStringLiteral("ｳｨﾝﾄﾞｳを重ねて表示\n重ねて表示")},
        {57651, QStringLiteral("ｳｨﾝﾄﾞｳを上下に並べて表示\n上下に並べて表示")},
        {57664, QStringLiteral("ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報")},
        {57665, QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了")},
        {57680, QStringLiteral("次のｳｨﾝﾄﾞｳに切り替える\n次ﾍﾟｰｼﾞ")},
        {57681, QStringLiteral("前のｳｨﾝﾄﾞｳに切り替える\n前ﾍﾟｰｼﾞ")},
        {59392, QStringLiteral("ﾂｰﾙ ﾊﾞｰの表示/非表示\nﾂｰﾙ ﾊﾞｰの表示/非表示")},
        {59393, QStringLiteral("ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示/非表示")},
        {61217, QStringLiteral("Gｺｰﾄﾞ  - [%s]")},
        {61697, QStringLiteral("ﾄﾞｷｭﾒﾝﾄのｵｰﾌﾟﾝに失敗しました。")},
        {61712, QStringLiteral("整数を入力してください。")},
        {61714, QStringLiteral("%1 から %2 迄の整数を入力してください。")},
        {61719, QStringLiteral("正の整数を入力してください。")},
        {61720, QStringLiteral("ｷｬﾝｾﾙ")},
        {61721, QStringLiteral("ﾒﾓﾘが不足しています。")},
    };
    return strings;
}

} // namespace

QString loadString(int id) {
    return table().value(id);
}

QString commandPrompt(int id) {
    return loadString(id).section(QLatin1Char('\n'), 0, 0);
}

QString commandShortName(int id) {
    return loadString(id).section(QLatin1Char('\n'), 1, 1);
}

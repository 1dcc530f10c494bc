// The standard G-code reader: each feature as a small program with the path
// it must make, and the diagnostics of broken programs.
#include "PathTesting.h"

#include "gcode/GCodeInterpreter.h"
#include "program/PathExtents.h"

#include <QList>
#include <QPointF>
#include <QTest>

#include <cmath>

class tst_GCodeInterpreter : public QObject {
    Q_OBJECT
private slots:
    void paths_data();
    void paths();
    void diagnostics_data();
    void diagnostics();
    void fullCircles_data();
    void fullCircles();
    void motionBesideG80_data();
    void motionBesideG80();
    void polarWords_data();
    void polarWords();
    void splines_data();
    void splines();
    void splineFaults_data();
    void splineFaults();
    void rotatedSystems_data();
    void rotatedSystems();
    void namedParameters_data();
    void namedParameters();
    void probesAndOtherMotions_data();
    void probesAndOtherMotions();
    void feedSpindleAndTool();
    void eventsOfDwellsAndToolChanges();
    void blockDeleteSkipsWhenAsked();
    void extentsReachArcExtremes_data();
    void extentsReachArcExtremes();
    void movesStayBounded();
};

void tst_GCodeInterpreter::paths_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("moves");

    // Syntax
    QTest::newRow("words in any order, spaces, lower case")
        << QByteArray("g01 x10.5 y-3 f200\nY 1 0 . 2 5 X- 2 G0\n")
        << "F(10.5,-3,0):1 R(-2,10.25,0):2";
    QTest::newRow("numbers: point, sign, leading zeros")
        << QByteArray("G00 X+0010 Y.5 Z-.25\nG0 X7.\n") << "R(10,0.5,-0.25):1 R(7,0.5,-0.25):2";
    QTest::newRow("comments, semicolon, N of any width")
        << QByteArray("N10 G0 (first) X1 (second) Y2 ; Z9\nN000123456 X3 (G1 X9)\n")
        << "R(1,2,0):1 R(3,2,0):2";
    QTest::newRow("D and E after numbers are words, not exponents")
        << QByteArray("G0\nG41X1.5D01\nG40\nG0X2\n") << "R(1.5,0,0):2 R(2,0,0):4";
    QTest::newRow("percent lines open and end the program")
        << QByteArray("% start\nG0 X1\n%\nG0 X2\n") << "R(1,0,0):2";
    QTest::newRow("byte-order mark, O and colon headers")
        << QByteArray("\xEF\xBB\xBFO1234\nO0001 (NAME)\n:0002\nG0 X1\n") << "R(1,0,0):4";
    QTest::newRow("block delete read as a normal block")
        << QByteArray("/G0 X1\n / G0 Y1\n") << "R(1,0,0):1 R(1,1,0):2";
    QTest::newRow("line ends: LF, CR LF, lone CR") << QByteArray("G0 X1\r\nG0 X2\rG0 X3\nG0 X4\n")
                                                   << "R(1,0,0):1 R(2,0,0):2 R(3,0,0):3 R(4,0,0):4";
    QTest::newRow("0x1A line is not stored")
        << QByteArray("G0 X1\n\x1a\nG0 X2\n") << "R(1,0,0):1 R(2,0,0):2";

    // Modal motion and program end
    QTest::newRow("modal motion, no move without axis words")
        << QByteArray("G1 X1 F100\nY2\nG0\nZ3\nG1\n") << "F(1,0,0):1 F(1,2,0):2 R(1,2,3):4";
    QTest::newRow("M2 ends: nothing after it runs")
        << QByteArray("G0 X1\nM2\nG0 X5\n") << "R(1,0,0):1";
    QTest::newRow("M30 in the line of a move runs the move first")
        << QByteArray("G0 X1 M30\nG0 X5\n") << "R(1,0,0):1";
    QTest::newRow("zero-length moves are kept") << QByteArray("G0 X0\n") << "R(0,0,0):1";

    // Units and distance modes
    QTest::newRow("G20 before the motion of its line")
        << QByteArray("G0 X1\nG0 G20 X1\nG21 Y1\n") << "R(1,0,0):1 R(25.4,0,0):2 R(25.4,1,0):3";
    QTest::newRow("G91 incremental, G90 back")
        << QByteArray("G91 G0 X1 Y1\nX1\nG90 X0\n") << "R(1,1,0):1 R(2,1,0):2 R(0,1,0):3";
    QTest::newRow("G91 in inches")
        << QByteArray("G20 G91 G0 X1\nX1\nG21 X1\n") << "R(25.4,0,0):1 R(50.8,0,0):2 R(51.8,0,0):3";

    // Arcs, all planes
    QTest::newRow("XY arc by I J, clockwise")
        << QByteArray("G0 X0 Y0\nG2 X10 Y0 I5 J0\n") << "R(0,0,0):1 A-1XY(10,0,0)@(5,0,0):2";
    QTest::newRow("XY arc by R, counter-clockwise")
        << QByteArray("G3 X10 Y10 R10\n") << "A1XY(10,10,0)@(0,10,0):1";
    QTest::newRow("negative R is the long arc")
        << QByteArray("G3 X10 Y10 R-10\n") << "A1XY(10,10,0)@(10,0,0):1";
    QTest::newRow("G18 arc by I and K")
        << QByteArray("G0 Y7\nG18 G2 X10 Z0 I5 K0\n") << "R(0,7,0):1 A-1XZ(10,7,0)@(5,7,0):2";
    QTest::newRow("G18 arc by R") << QByteArray("G18 G3 X10 Z0 R5\n") << "A1XZ(10,0,0)@(5,0,0):1";
    QTest::newRow("G19 arc by J and K")
        << QByteArray("G19 G3 Y0 Z10 J0 K5\n") << "A1YZ(0,0,10)@(0,0,5):1";
    QTest::newRow("helix: the normal axis moves")
        << QByteArray("G0 X5\nG3 X5 Y0 Z-3 I-5 J0 P2\n") << "R(5,0,0):1 A2XY(5,0,-3)@(0,0,0):2";
    QTest::newRow("full circle: end at start")
        << QByteArray("G0 X5\nG2 X5 Y0 I-5\n") << "R(5,0,0):1 A-1XY(5,0,0)@(0,0,0):2";
    QTest::newRow("G90.1 absolute centres")
        << QByteArray("G0 X10\nG90.1 G3 X0 Y10 I0 J0\n") << "R(10,0,0):1 A1XY(0,10,0)@(0,0,0):2";
    QTest::newRow("arc in G91 with inch centres")
        << QByteArray("G20 G91 G2 X1 Y0 I0.5\n") << "A-1XY(25.4,0,0)@(12.7,0,0):1";

    // Offsets
    QTest::newRow("G10 L2 and G55")
        << QByteArray("G10 L2 P2 X100 Y50\nG55 G0 X1 Y1\nG54 X1\n") << "R(101,51,0):2 R(1,51,0):3";
    QTest::newRow("G10 L20 makes the current point the coordinate given")
        << QByteArray("G0 X30\nG10 L20 P1 X0\nG0 X5\n") << "R(30,0,0):1 R(35,0,0):3";
    QTest::newRow("G92 step and repeat")
        << QByteArray("G0 X10\nG92 X0\nG1 X5 F100\nG92 X0\nG1 X5\nG92.1\nG0 X0\n")
        << "R(10,0,0):1 F(15,0,0):3 F(20,0,0):5 R(0,0,0):7";
    QTest::newRow("G92.2 suspends, G92.3 restores")
        << QByteArray("G0 X10\nG92 X0\nG92.2\nG0 X1\nG92.3\nG0 X1\n")
        << "R(10,0,0):1 R(1,0,0):4 R(11,0,0):6";
    QTest::newRow("G53 for one block") << QByteArray("G10 L2 P1 X100\nG0 X1\nG53 G0 X1\nG0 X2\n")
                                       << "R(101,0,0):2 R(1,0,0):3 R(102,0,0):4";
    QTest::newRow("G28 through the intermediate point, named axes only")
        << QByteArray("G0 X10 Y10 Z10\nG28.1\nG0 X0 Y0 Z0\nG28 Z5\nG28\n")
        << "R(10,10,10):1 R(0,0,0):3 R(0,0,5):4 R(0,0,10):4 R(10,10,10):5";
    QTest::newRow("G30 without a stored position goes to zero")
        << QByteArray("G0 X10 Y10\nG30 X20\n") << "R(10,10,0):1 R(20,10,0):2 R(0,10,0):2";

    // Canned cycles
    QTest::newRow("G81 G98 retracts to the start height")
        << QByteArray("G0 Z10\nG98 G81 X1 Y2 Z-5 R2 F100\nX3\nG80\n")
        << "R(0,0,10):1 R(1,2,10):2 R(1,2,2):2 F(1,2,-5):2 R(1,2,10):2 "
           "R(3,2,10):3 R(3,2,2):3 F(3,2,-5):3 R(3,2,10):3";
    QTest::newRow("G81 G99 retracts to R")
        << QByteArray("G0 Z10\nG99 G81 X1 Z-5 R2 F100\nX3\n")
        << "R(0,0,10):1 R(1,0,10):2 R(1,0,2):2 F(1,0,-5):2 R(1,0,2):2 "
           "R(3,0,2):3 F(3,0,-5):3 R(3,0,2):3";
    QTest::newRow("G91 L repeats step by X and Y")
        << QByteArray("G0 Z10\nG91 G99 G81 X5 Y1 Z-4 R-8 L3 F100\n")
        << "R(0,0,10):1 R(5,1,10):2 R(5,1,2):2 F(5,1,-2):2 R(5,1,2):2 "
           "R(10,2,2):2 F(10,2,-2):2 R(10,2,2):2 R(15,3,2):2 F(15,3,-2):2 R(15,3,2):2";
    QTest::newRow("G91 G98 repeats return to the start height")
        << QByteArray("G0 Z10\nG91 G98 G81 X5 Z-4 R-8 L2 F100\n")
        << "R(0,0,10):1 R(5,0,10):2 R(5,0,2):2 F(5,0,-2):2 R(5,0,10):2 "
           "R(10,0,10):2 R(10,0,2):2 F(10,0,-2):2 R(10,0,10):2";
    QTest::newRow("tool below R rises to R first")
        << QByteArray("G0 Z-1\nG81 X1 Z-5 R2 F100\n")
        << "R(0,0,-1):1 R(0,0,2):2 R(1,0,2):2 F(1,0,-5):2 R(1,0,2):2";
    QTest::newRow("G83 pecks back to R, then down to just above the last depth")
        << QByteArray("G0 Z5\nG99 G83 Z-4 R1 Q2 F100\n")
        << "R(0,0,5):1 R(0,0,5):2 R(0,0,1):2 F(0,0,-1):2 R(0,0,1):2 R(0,0,-0.746):2 "
           "F(0,0,-3):2 R(0,0,1):2 R(0,0,-2.746):2 F(0,0,-4):2 R(0,0,1):2";
    QTest::newRow("G73 breaks the chip with a small retract")
        << QByteArray("G0 Z1\nG99 G73 Z-3 R1 Q2 F100\n")
        << "R(0,0,1):1 R(0,0,1):2 F(0,0,-1):2 R(0,0,-0.746):2 F(0,0,-3):2 R(0,0,1):2";
    QTest::newRow("G85 and G89 feed out to R, then rapid to the start height")
        << QByteArray("G0 Z10\nG98 G85 Z-2 R1 F100\nG89 X1 Z-2 R1 P0.5\n")
        << "R(0,0,10):1 R(0,0,10):2 R(0,0,1):2 F(0,0,-2):2 F(0,0,1):2 R(0,0,10):2 "
           "R(1,0,10):3 R(1,0,1):3 F(1,0,-2):3 F(1,0,1):3 R(1,0,10):3";
    QTest::newRow("cycle words are kept from block to block")
        << QByteArray("G0 Z5\nG99 G82 X1 Z-1 R1 P1 F100\nY1\n")
        << "R(0,0,5):1 R(1,0,5):2 R(1,0,1):2 F(1,0,-1):2 R(1,0,1):2 "
           "R(1,1,1):3 F(1,1,-1):3 R(1,1,1):3";
    QTest::newRow("without G98 or G99 a cycle returns to R")
        << QByteArray("G0 Z10\nG81 X1 Z-1 R2 F100\nX3\n")
        << "R(0,0,10):1 R(1,0,10):2 R(1,0,2):2 F(1,0,-1):2 R(1,0,2):2 "
           "R(3,0,2):3 F(3,0,-1):3 R(3,0,2):3";
    QTest::newRow("G80 ends the cycle; G0 moves again")
        << QByteArray("G0 Z5\nG99 G81 Z-1 R1 F100\nG80\nG0 X4\n")
        << "R(0,0,5):1 R(0,0,5):2 R(0,0,1):2 F(0,0,-1):2 R(0,0,1):2 R(4,0,1):4";
}

void tst_GCodeInterpreter::paths() {
    QFETCH(QByteArray, program);
    QFETCH(QString, moves);
    QCOMPARE(describe(readProgram(program)), moves);
}

void tst_GCodeInterpreter::diagnostics_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("found");

    QTest::newRow("unknown G code, reading goes on")
        << QByteArray("G0 X1\nG1.7 X5\nG0 X2\n") << "R(1,0,0):1 R(2,0,0):3"
        << "2:1:E";
    QTest::newRow("modal state kept over a broken line")
        << QByteArray("G91 G0 X1\nG0 X1 $1\nX1\n") << "R(1,0,0):1 R(2,0,0):3"
        << "2:7:E";
    QTest::newRow("two words of one letter, two codes of one group")
        << QByteArray("G0 X1 X2\nG0 G1 X3\n") << ""
        << "1:7:E 2:4:E";
    QTest::newRow("unclosed comment, a letter without a number")
        << QByteArray("G0 X1 (oops\nG0 Y\n") << ""
        << "1:7:E 2:4:E";
    QTest::newRow("feed move before any F: a note, still made")
        << QByteArray("G1 X1\nG1 X2\n") << "F(1,0,0):1 F(2,0,0):2"
        << "1:1:N";
    QTest::newRow("arc end off its circle: a spiral with a note")
        << QByteArray("F100\nG2 X10 Y0 I4 J0\n") << "A-1XY(10,0,0)@(4,0,0):2"
        << "2:1:N";
    QTest::newRow("arc end within the tolerance: no note")
        << QByteArray("F100\nG2 X10.004 Y0 I5 J0\n") << "A-1XY(10.004,0,0)@(5,0,0):2"
        << "";
    QTest::newRow("radius too small, zero radius, no centre")
        << QByteArray("F100\nG2 X10 R4\nG2 X10 I0 J0\nG2 X10\n") << ""
        << "2:8:E 3:1:E 4:1:E";
    QTest::newRow("a K word in the XY plane") << QByteArray("F100\nG2 X10 I5 K1\n") << ""
                                              << "2:11:E";
    QTest::newRow("axis words under G80") << QByteArray("G80 X1\n") << ""
                                          << "1:5:E";
    QTest::newRow("cycle without R, Q of a peck cycle missing")
        << QByteArray("F100\nG81 Z-1\nG83 Z-1 R1\n") << ""
        << "2:1:E 3:1:E";
    QTest::newRow("cutter compensation without a diameter noted, path kept")
        << QByteArray("G41 D1 G0 X1\nG42 G0 X2\nG43 H1\n") << "R(1,0,0):1 R(2,0,0):2"
        << "1:1:N 2:1:N 3:1:N";
    QTest::newRow("M0 is a note, reading goes on")
        << QByteArray("G0 X1\nM0\nG0 X2\n") << "R(1,0,0):1 R(2,0,0):3"
        << "2:1:N";
    QTest::newRow("O after the first motion: a subprogram, the main program's end")
        << QByteArray("G0 X1\nO1000\nG0 X2\n") << "R(1,0,0):1"
        << "2:1:N";
    // The fault: the line silently ended at the NUL and its first part ran.
    static const char kNul[] = "G0 X4\0X9\nG0 X1 (a\0b)\nG0 X2\n";
    QTest::newRow("a NUL byte is a fault at its column, also in a comment")
        << QByteArray(kNul, sizeof kNul - 1) << "R(2,0,0):3"
        << "1:6:E 2:9:E";
    QTest::newRow("G4 without P") << QByteArray("G4\n") << ""
                                  << "1:1:E";
    QTest::newRow("the current position is read-only") << QByteArray("#5420 = 1\n#<_x> = 1\n") << ""
                                                       << "1:1:E 2:1:E";
    QTest::newRow("out-of-range number; no exponent: E is a word")
        << QByteArray("G0 X" + QByteArray(400, '9') + "\nG1 P1e5\n") << ""
        << "1:4:E 2:6:E";
}

void tst_GCodeInterpreter::diagnostics() {
    compareProgramRow();
}

void tst_GCodeInterpreter::fullCircles_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("found");

    QTest::newRow("XY by J alone")
        << QByteArray("G0 X1\nG02 I0 J-.500 F5.\n") << "R(1,0,0):1 A-1XY(1,0,0)@(1,-0.5,0):2"
        << "";
    QTest::newRow("XZ by I alone, counter-clockwise")
        << QByteArray("G0 X5\nG18 G3 I-5 F100\n") << "R(5,0,0):1 A1XZ(5,0,0)@(0,0,0):2"
        << "";
    QTest::newRow("XZ by K with P turns")
        << QByteArray("G0 Z5\nG18 G3 K-5 P2 F100\n") << "R(0,0,5):1 A2XZ(0,0,5)@(0,0,0):2"
        << "";
    QTest::newRow("YZ by J alone")
        << QByteArray("G0 Y5\nG19 G2 J-5 F100\n") << "R(0,5,0):1 A-1YZ(0,5,0)@(0,0,0):2"
        << "";
    QTest::newRow("absolute centre under G90.1")
        << QByteArray("G0 X2\nG90.1 G2 I4 J0 F100\n") << "R(2,0,0):1 A-1XY(2,0,0)@(4,0,0):2"
        << "";
    QTest::newRow("radius format still needs an axis word") << QByteArray("G2 R5 F100\n") << ""
                                                            << "1:1:E";
    QTest::newRow("a centre word off the plane is no circle") << QByteArray("G2 K5 F100\n") << ""
                                                              << "1:1:E";
}

void tst_GCodeInterpreter::fullCircles() {
    compareProgramRow();
}

void tst_GCodeInterpreter::motionBesideG80_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("found");

    // The whole line runs: the work system and the retract mode it names stay.
    QTest::newRow("G0 G80 with the line's other codes")
        << QByteArray("G10 L2 P2 X100\nN5 G00 G17 G40 G49 G55 G80 G90 G98\nX1\n") << "R(101,0,0):3"
        << "";
    QTest::newRow("G98 of a G0 G80 line holds for the next cycle")
        << QByteArray("G0 Z10\nG80 G0 G98\nG81 X1 Z-1 R2 F100\n")
        << "R(0,0,10):1 R(1,0,10):3 R(1,0,2):3 F(1,0,-1):3 R(1,0,10):3"
        << "";
    QTest::newRow("G80 G1 after a cycle moves by G1")
        << QByteArray("G0 Z5\nG81 Z-1 R1 F100\nG80 G1 X3\n")
        << "R(0,0,5):1 R(0,0,5):2 R(0,0,1):2 F(0,0,-1):2 R(0,0,1):2 F(3,0,1):3"
        << "";
    QTest::newRow("two motion codes beside G80 are still two") << QByteArray("G0 G1 G80 X1\n") << ""
                                                               << "1:4:E";
}

void tst_GCodeInterpreter::motionBesideG80() {
    compareProgramRow();
}

void tst_GCodeInterpreter::polarWords_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("found");

    // In G91 both words add to the current point's distance and angle: a
    // spiral, and with the angle alone a square.
    QTest::newRow("G91 adds to distance and angle")
        << QByteArray("F100 G1 @.5 ^90\nG91 @.5 ^90\n@.5 ^90\n@.5 ^90\n@.5 ^90\nG90 G0 X0 Y0\n")
        << "F(0,0.5,0):1 F(-1,0,0):2 F(0,-1.5,0):3 F(2,0,0):4 F(0,2.5,0):5 R(0,0,0):6"
        << "";
    QTest::newRow("G91 with the angle alone")
        << QByteArray("F100 G1 @.5 ^90\nG91 ^90\n^90\n^90\n^90\n")
        << "F(0,0.5,0):1 F(-0.5,0,0):2 F(0,-0.5,0):3 F(0.5,0,0):4 F(0,0.5,0):5"
        << "";
    QTest::newRow("G90 from the work zero, in inches, a word left out kept")
        << QByteArray("G10 L2 P1 X10\nG20 G0 @1 ^90 Z1\n^180\nG21 @5\n")
        << "R(10,25.4,25.4):2 R(-15.4,0,25.4):3 R(5,0,25.4):4"
        << "";
    QTest::newRow("an arc's end") << QByteArray("G0 X5\nG3 @5 ^90 I-5 F100\n")
                                  << "R(5,0,0):1 A1XY(0,5,0)@(0,0,0):2"
                                  << "";
    QTest::newRow("a canned cycle's hole, absolute and incremental")
        << QByteArray("G0 Z5\nG81 @10 ^0 Z-1 R1 F100\nG91 ^90 Z-2 R0\n")
        << "R(0,0,5):1 R(10,0,5):2 R(10,0,1):2 F(10,0,-1):2 R(10,0,1):2 "
           "R(0,10,1):3 F(0,10,-1):3 R(0,10,1):3"
        << "";
    QTest::newRow("polar words with X or Y; G91 from the origin")
        << QByteArray("G0 X1 @1\nG91 G1 ^3 F100\n") << ""
        << "1:7:E 2:8:E";
}

void tst_GCodeInterpreter::polarWords() {
    compareProgramRow();
}

namespace {

// Points of the Bezier curve of these control points, by de Casteljau.
QList<QPointF> bezierPoints(QList<QPointF> control) {
    QList<QPointF> points;
    for (int i = 1; i < 10; ++i) {
        const double t = i / 10.0;
        QList<QPointF> level = control;
        while (level.size() > 1) {
            for (qsizetype j = 0; j + 1 < level.size(); ++j)
                level[j] = level[j] * (1 - t) + level[j + 1] * t;
            level.removeLast();
        }
        points << level.front();
    }
    return points;
}

double distanceToChain(const QPointF& p, const QList<QPointF>& chain) {
    double best = HUGE_VAL;
    for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
        const QPointF a = chain[i];
        const QPointF d = chain[i + 1] - a;
        const double length2 = QPointF::dotProduct(d, d);
        const double t =
            length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0);
        const QPointF off = p - (a + d * t);
        best = std::min(best, std::hypot(off.x(), off.y()));
    }
    return best;
}

} // namespace

void tst_GCodeInterpreter::splines_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<int>("line");             // the spline's, the last of the program
    QTest::addColumn<QList<QPointF>>("curve"); // its start, points on it, its end

    const auto bezier = [](QList<QPointF> control) {
        return QList<QPointF>{control.front()} + bezierPoints(control) +
               QList<QPointF>{control.back()};
    };
    QTest::newRow("G5.1 quadratic by I and J") << QByteArray("G0 X0 Y0\nG5.1 X10 Y0 I5 J5 F100\n")
                                               << 2 << bezier({{0, 0}, {5, 5}, {10, 0}});
    QTest::newRow("G5 cubic by I, J and P, Q") << QByteArray("G5 X10 Y0 I0 J5 P0 Q5 F100\n") << 1
                                               << bezier({{0, 0}, {0, 5}, {10, 5}, {10, 0}});
    QTest::newRow("G5 after G5 starts the way the last one ended")
        << QByteArray("G5 X10 Y0 I0 J5 P0 Q5 F100\nG5 X20 Y0 P0 Q-5\n") << 2
        << bezier({{10, 0}, {10, -5}, {20, -5}, {20, 0}});
    QTest::newRow("G5.1 in G91 and G20") << QByteArray("G20 G91 G5.1 X1 I0.5 J1 F10\n") << 1
                                         << bezier({{0, 0}, {12.7, 25.4}, {25.4, 0}});
    QTest::newRow("G5.1 in a rotated system") << QByteArray("G10 L2 P1 R90\nG5.1 X10 I5 J5 F100\n")
                                              << 2 << bezier({{0, 0}, {-5, 5}, {0, 10}});
    QTest::newRow("NURBS of as many points as its order: a Bezier curve")
        << QByteArray("G5.2 P1 L3 F100\nX5 Y5 P1\nX10 Y0\nG5.3\n") << 4
        << bezier({{0, 0}, {5, 5}, {10, 0}});
    // A quadratic one through its inner knots: there it meets the middle of
    // the weighted legs between its control points.
    QTest::newRow("NURBS of order 3, weighted")
        << QByteArray("G5.2 L3 F100\nX0 Y1\nX2 Y2\nX2 Y0\nX0 Y0 P2\nG5.3\n") << 6
        << QList<QPointF>{{0, 0}, {1, 1.5}, {2, 1}, {0, 0}};
}

// Every chord is a feed move of the spline's line, ends on its end, runs
// within 0.01 mm of the curve's points and turns at most 1 degree from the last.
void tst_GCodeInterpreter::splines() {
    QFETCH(QByteArray, program);
    QFETCH(int, line);
    QFETCH(QList<QPointF>, curve);
    const ToolPath path = readProgram(program);
    QCOMPARE(describeDiagnostics(path), "");
    QList<QPointF> chain{curve.front()};
    for (const PathMove& m : path.moves) {
        if (m.line + 1 != line)
            continue;
        QCOMPARE(m.kind, MoveKind::Feed);
        chain << QPointF(m.end.x, m.end.y);
    }
    QVERIFY(chain.size() > 16);
    QCOMPARE(chain.back(), curve.back());
    for (const QPointF& p : curve)
        QVERIFY2(distanceToChain(p, chain) <= 0.01,
                 qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
    for (qsizetype i = 2; i < chain.size(); ++i) {
        const QPointF u = chain[i - 1] - chain[i - 2];
        const QPointF v = chain[i] - chain[i - 1];
        const double turn = std::atan2(u.x() * v.y() - u.y() * v.x(), QPointF::dotProduct(u, v));
        QVERIFY(std::fabs(turn) <= 2.0 * M_PI / 180); // a chord's own 1 degree, and its neighbour's
    }
}

void tst_GCodeInterpreter::splineFaults_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("found");

    QTest::newRow("G5 without Q, G5 without I and J first")
        << QByteArray("F1\nG5 X1 I1 J1 P1\nG5 X1 P1 Q1\n") << ""
        << "2:1:E 3:1:E";
    QTest::newRow("G5.1 without its control point, outside XY")
        << QByteArray("F1\nG5.1 X1 I0 J0\nG18 G5.1 X1 I1\n") << ""
        << "2:1:E 3:5:E";
    QTest::newRow("NURBS with fewer points than its order, an order of 1")
        << QByteArray("F1\nG5.2 L3\nX1 Y1\nG5.3\nG5.2 L1\n") << ""
        << "4:1:E 5:6:E";
}

void tst_GCodeInterpreter::splineFaults() {
    compareProgramRow();
}

void tst_GCodeInterpreter::rotatedSystems_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("found");

    QTest::newRow("G10 L2 R turns X and Y about the system's zero")
        << QByteArray("G10 L2 P1 X10 R90\nG0 X1 Y0 Z2\n") << "R(10,1,2):2"
        << "";
    QTest::newRow("G91 steps along the turned axes")
        << QByteArray("G10 L2 P1 R90\nG91 G1 X1 F100\nX1 Y-1\n") << "F(0,1,0):2 F(1,2,0):3"
        << "";
    QTest::newRow("only the rotated system turns")
        << QByteArray("G10 L2 P2 R90\nG0 X1\nG55 X1 Y0\n") << "R(1,0,0):2 R(0,1,0):3"
        << "";
    QTest::newRow("an arc's end and centre turn")
        << QByteArray("G10 L2 P1 R90\nG0 X5\nG3 X0 Y5 I-5 F100\n")
        << "R(0,5,0):2 A1XY(-5,0,0)@(0,0,0):3"
        << "";
    QTest::newRow("absolute centres turn too")
        << QByteArray("G10 L2 P1 X10 R180\nG0 X5\nG90.1 G2 X-5 Y0 I0 J0 F100\n")
        << "R(5,0,0):2 A-1XY(15,0,0)@(10,0,0):3"
        << "";
    QTest::newRow("polar words in the turned frame")
        << QByteArray("G10 L2 P1 R90\nG0 @2 ^90\n") << "R(-2,0,0):2"
        << "";
    QTest::newRow("a canned cycle's holes")
        << QByteArray("G10 L2 P1 R90\nG0 Z5\nG91 G81 X2 Z-1 R-4 L2 F100\n")
        << "R(0,0,5):2 R(0,2,5):3 R(0,2,1):3 F(0,2,0):3 R(0,2,1):3 "
           "R(0,4,1):3 F(0,4,0):3 R(0,4,1):3"
        << "";
    QTest::newRow("the rotation in #5230")
        << QByteArray("G10 L2 P1 R30\nG53 G0 X#5230\n") << "R(30,0,0):2"
        << "";
    QTest::newRow("arcs of a rotated system stay in XY")
        << QByteArray("G10 L2 P1 R30\nG18 G2 X1 I0.5 F100\n") << ""
        << "2:5:E";
    QTest::newRow("tool table forms G10 L1, L10, L11 are read")
        << QByteArray("G10 L1 P1 R0.5 Z3\nG10 L10 P2 Z1\nG10 L11 P3 Z1\nG0 X1\n") << "R(1,0,0):4"
        << "";
}

void tst_GCodeInterpreter::rotatedSystems() {
    compareProgramRow();
}

void tst_GCodeInterpreter::namedParameters_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QByteArray>("parameter");
    QTest::addColumn<double>("value");

    // The current point (35.4, 50.8, 0) mm: (1, 2) inches from the work zero at X10.
    const QByteArray moved("G10 L2 P1 X10\nG0 X0\nG20 G91 G0 X1 Y2\n");
    QTest::newRow("_x in G91 and G20") << moved << QByteArray("<_x>") << 1.0;
    QTest::newRow("_y in G91 and G20") << moved << QByteArray("<_y>") << 2.0;
    QTest::newRow("#5420 as _x") << moved << QByteArray("5420") << 1.0;
    QTest::newRow("#5421 as _y") << moved << QByteArray("5421") << 2.0;
    QTest::newRow("_abs_x: the machine frame") << moved << QByteArray("<_abs_x>") << 35.4 / 25.4;
    QTest::newRow("_a: not modelled") << moved << QByteArray("<_a>") << 0.0;
    QTest::newRow("_x in a rotated system")
        << QByteArray("G10 L2 P1 X10 R90\nG0 X3 Y1\n") << QByteArray("<_x>") << 3.0;
    QTest::newRow("_z after G92") << QByteArray("G0 Z5\nG92 Z1\n") << QByteArray("<_z>") << 1.0;
    QTest::newRow("_feed in inches") << QByteArray("G20\nF10\n") << QByteArray("<_feed>") << 10.0;
    QTest::newRow("_rpm") << QByteArray("S1200\n") << QByteArray("<_rpm>") << 1200.0;
    QTest::newRow("_metric, _imperial")
        << QByteArray("G20\n") << QByteArray("[#<_metric> * 10 + #<_imperial>]") << 1.0;
    QTest::newRow("_absolute, _incremental")
        << QByteArray("G91\n") << QByteArray("[#<_absolute> * 10 + #<_incremental>]") << 1.0;
    QTest::newRow("feed modes")
        << QByteArray("G95\n")
        << QByteArray("[#<_inverse_time> * 100 + #<_units_per_minute> * 10 + #<_units_per_rev>]")
        << 1.0;
    QTest::newRow("_current_tool, _selected_tool")
        << QByteArray("T3 M6\nT4\n") << QByteArray("[#<_current_tool> * 10 + #<_selected_tool>]")
        << 34.0;
    QTest::newRow("_plane") << QByteArray("G18\n") << QByteArray("<_plane>") << 180.0;
    QTest::newRow("_motion_mode at the start")
        << QByteArray() << QByteArray("<_motion_mode>") << 800.0;
    QTest::newRow("_motion_mode after G1")
        << QByteArray("G1 X1 F1\n") << QByteArray("<_motion_mode>") << 10.0;
    QTest::newRow("_ccomp") << QByteArray("G42 D1\n") << QByteArray("<_ccomp>") << 420.0;
    QTest::newRow("_line") << QByteArray("G0 X1\n\n") << QByteArray("<_line>") << 3.0;
    QTest::newRow("spindle clockwise")
        << QByteArray("M3\n") << QByteArray("[#<_spindle_on> * 10 + #<_spindle_cw>]") << 11.0;
    QTest::newRow("spindle counter-clockwise")
        << QByteArray("M4\n") << QByteArray("[#<_spindle_on> * 10 + #<_spindle_cw>]") << 10.0;
    QTest::newRow("spindle stopped")
        << QByteArray("M3\nM5\n") << QByteArray("[#<_spindle_on> * 10 + #<_spindle_cw>]") << 0.0;
    QTest::newRow("flood and mist together")
        << QByteArray("M8\nM7\n") << QByteArray("[#<_flood> * 10 + #<_mist>]") << 11.0;
    QTest::newRow("M9 stops both")
        << QByteArray("M8\nM7\nM9\n") << QByteArray("[#<_flood> * 10 + #<_mist>]") << 0.0;
    QTest::newRow("_task: a preview") << QByteArray() << QByteArray("<_task>") << 0.0;
}

// The parameter, read as the last line is read, moves to its value in the machine frame.
void tst_GCodeInterpreter::namedParameters() {
    QFETCH(QByteArray, program);
    QFETCH(QByteArray, parameter);
    QFETCH(double, value);
    const QByteArray read = parameter.startsWith('[') ? parameter : "#" + parameter;
    const ToolPath path = readProgram(program + "G21 G53 G90 G0 X" + read + "\n");
    QVERIFY(!describeDiagnostics(path).contains('E'));
    QVERIFY(!path.moves.empty());
    QCOMPARE(path.moves.back().end.x, value);
}

void tst_GCodeInterpreter::probesAndOtherMotions_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("found");

    QTest::newRow("probe moves feed to their point, noted once")
        << QByteArray("F100\nG38.2 Z-5\nG38.3 Z-6\nG38.4 X1\nG38.5 X0\n")
        << "F(0,0,-5):2 F(0,0,-6):3 F(1,0,-6):4 F(0,0,-6):5"
        << "2:1:N";
    // The contact is the programmed point in the frame and units of the probe's line.
    QTest::newRow("probe result in #5061 on, #5070 set")
        << QByteArray("G20 G10 L2 P1 X1\nG38.2 X2 Y-1 Z-0.5 F10\nG21 G0 X#5061 Y#5062 Z#5070\n"
                      "G0 Z#5063\n")
        << "F(76.2,-25.4,-12.7):2 R(27.4,-1,1):3 R(27.4,-1,-0.5):4"
        << "2:1:N";
    QTest::newRow("no probe result before a probe") << QByteArray("G0 X#5061\n") << ""
                                                    << "1:5:E";
    QTest::newRow("a probe to where it starts, a probe without axis words")
        << QByteArray("F100\nG38.4 X0\nG38.5\n") << ""
        << "2:1:E 3:1:E";
    QTest::newRow("G33 feeds, its rate from the spindle: no note of F")
        << QByteArray("G0 X1 Z5\nS500 M3\nG33 Z-10 K1.5\n") << "R(1,0,5):1 F(1,0,-10):3"
        << "";
    QTest::newRow("G33.1 taps in and out")
        << QByteArray("G0 Z5\nG33.1 Z-10 K1\n") << "R(0,0,5):1 F(0,0,-10):2 F(0,0,5):2"
        << "";
    QTest::newRow("G43.1 takes its axis words, noted as G43 is")
        << QByteArray("G0 X1\nG43.1 Z5\nG43.2 H1\nG49 G0 X2\nG43.1 G0 Z1\n")
        << "R(1,0,0):1 R(2,0,0):4"
        << "2:1:N 5:7:E";
    QTest::newRow("path control G61, G61.1, G64 with P and Q")
        << QByteArray("G61\nG61.1\nG64 P0.01 Q0.005\nG0 X1\n") << "R(1,0,0):4"
        << "";
}

void tst_GCodeInterpreter::probesAndOtherMotions() {
    compareProgramRow();
}

void tst_GCodeInterpreter::feedSpindleAndTool() {
    const ToolPath path = readProgram(
        "G21 F100\nG20 G1 X1 F10\nS1200 M3 T2 M6\nG93 G1 X2 F4\nG95 F0.1 G21 G2 X52.8 R1\n"
        "G94 G0 X0\n");
    QCOMPARE(path.moves.size(), size_t(4));
    // F is set before G20 of the same line: 10 mm/min.
    QCOMPARE(path.moves[0].feed, 10.0);
    QCOMPARE(path.moves[0].feedMode, FeedMode::PerMinute);
    QCOMPARE(path.moves[1].feed, 4.0);
    QCOMPARE(path.moves[1].feedMode, FeedMode::InverseTime);
    QCOMPARE(path.moves[1].spindle, 1200.0);
    QCOMPARE(path.moves[1].tool, 2);
    // Under G20 still when F is read: 0.1 inch per revolution.
    QCOMPARE(path.moves[2].feed, 2.54);
    QCOMPARE(path.moves[2].feedMode, FeedMode::PerRevolution);
    // Rapids carry what is in force too: G94 again.
    QCOMPARE(path.moves[3].feedMode, FeedMode::PerMinute);
    QCOMPARE(path.moves[3].spindle, 1200.0);
}

void tst_GCodeInterpreter::eventsOfDwellsAndToolChanges() {
    const ToolPath path = readProgram("T1 M6\nG0 X1\nG4 P2.5\nG0 Z5\nG99 G82 Z-1 R1 P0.5 F50 L2\n"
                                      "T7\nM6\n");
    QCOMPARE(path.events.size(), size_t(5));
    const PathEvent& first = path.events[0];
    QCOMPARE(first.kind, PathEvent::Kind::ToolChange);
    QCOMPARE(first.tool, 1);
    QCOMPARE(first.afterMove, 0);
    QCOMPARE(path.events[1].kind, PathEvent::Kind::Dwell);
    QCOMPARE(path.events[1].seconds, 2.5);
    QCOMPARE(path.events[1].afterMove, 1);
    // G82: a dwell at the bottom of each of the two holes, after the feed down.
    QCOMPARE(path.events[2].seconds, 0.5);
    QCOMPARE(path.moves[path.events[2].afterMove - 1].end.z, -1.0);
    QCOMPARE(path.events[3].line, 4);
    QCOMPARE(path.events[4].tool, 7);
    QCOMPARE(path.events[4].line, 6);
}

void tst_GCodeInterpreter::blockDeleteSkipsWhenAsked() {
    const QByteArray program("G0 X1\n/G0 Y1\n  /G0 Z1\n/G0 #1\n");
    GCodeOptions skipping;
    skipping.blockDelete = true;
    const ToolPath skipped = readProgram(program, skipping);
    QCOMPARE(describe(skipped), "R(1,0,0):1");
    QVERIFY(skipped.diagnostics.empty()); // a skipped line is not read at all
    QCOMPARE(describe(readProgram(program, GCodeOptions{})), "R(1,0,0):1 R(1,1,0):2 R(1,1,1):3");
}

void tst_GCodeInterpreter::extentsReachArcExtremes_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::newRow("half circle over the top") << QByteArray("G0 X-5\nG2 X5 Y0 I5\n") << "-5,0,0"
                                              << "5,5,0";
    QTest::newRow("G18 clockwise dips below Z 0")
        << QByteArray("G0 Y7\nG18 G2 X10 Z0 I5 K0\n") << "0,0,-5"
        << "10,7,0";
    QTest::newRow("two-turn helix reaches every side")
        << QByteArray("G0 X5\nG3 X5 Y0 Z-2 I-5 P2\n") << "-5,-5,-2"
        << "5,5,0";
    QTest::newRow("long arc by negative R") << QByteArray("G3 X10 Y0 R-5.000001\n") << "0,-5.0032,0"
                                            << "10,0,0";
    QTest::newRow("short arc by positive R") << QByteArray("G3 X10 Y0 R5.000001\n") << "0,-4.9968,0"
                                             << "10,0,0";
}

void tst_GCodeInterpreter::extentsReachArcExtremes() {
    QFETCH(QByteArray, program);
    QFETCH(QString, min);
    QFETCH(QString, max);
    const auto box = extentsOf(readProgram(program));
    QVERIFY(box);
    QCOMPARE(point(box->min), min);
    QCOMPARE(point(box->max), max);
}

void tst_GCodeInterpreter::movesStayBounded() {
    // Ten thousand repeats a line, line after line: reading stops at its bound
    // with an error instead of exhausting memory.
    QByteArray program("G91 G99 F1\n");
    for (int i = 0; i < 30; ++i)
        program += "G81 X1 Z-1 R0 L10000\n";
    GCodeOptions options;
    options.extraMoves = 100'000;
    const ToolPath path = readProgram(program, options);
    QCOMPARE(path.moves.size(), size_t(100'000 + 31));
    QCOMPARE(describeDiagnostics(path), "5:1:E");
    QVERIFY(readProgram("G0 Z1\nG83 Z-1000 R0 Q0.00001 F1\n").moves.size() == 1);
}

QTEST_APPLESS_MAIN(tst_GCodeInterpreter)
#include "tst_GCodeInterpreter.moc"

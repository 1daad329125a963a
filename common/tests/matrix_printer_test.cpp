/*
 * Drives the text-mode printer class against temporary files and compares the exact bytes that
 * arrive. A run opens a port with BeginPrintProcess, moves forward with PutIntoPrinter and ends
 * with EndPrintProcess, which adds the form feed. File ports are read back through ReadFile; for
 * the raw queue a shell script logs the jobs. Print command and port map are shared state of the
 * device layer, so the test that changes them resets them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/matrix_printer.h"
#include "platform/device/fileport.h"
#include "platform/device/portmap.h"
#include "platform/sys/error.h"
#include "platform/sys/paths.h"

namespace common {
namespace {

// Binary mode keeps \r, \f and the escape bytes as written. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(MatrixPrinter, CursorBlanksAndFrame) {
    platform::sys::TempFolder tmp("mvmatrix");
    const std::string port = tmp.File("lpt.prn");
    { std::ofstream(port) << "old contents"; }
    TMatrixPrinter p;
    p.BeginPrintProcess(port);
    p.PutIntoPrinter(3, 5, "AB");
    EXPECT_EQ(p.PRow(), 3);
    EXPECT_EQ(p.PCol(), 8);
    p.PutIntoPrinter(3, 8, "C");  // same column as the cursor: still one blank
    p.BoldOn();
    // The new line resets the column, so one blank goes out. Each letter counts as one column,
    // though ã takes three bytes: 1 + 4 = 5.
    p.PutIntoPrinter(4, 0, "Ação");
    EXPECT_EQ(p.PCol(), 5);
    try {
        p.PutIntoPrinter(2, 0, "x");
        FAIL() << "a backward line must fail";
    } catch (const platform::sys::Exception& e) {
        EXPECT_EQ(e.Message(), "Linha informada inválida !!! \rnº 2");
    }
    EXPECT_THROW(p.PutIntoPrinter(4, 1, "x"), platform::sys::Exception);
    p.EndPrintProcess();
    // The old contents are gone and the two rejected calls left no bytes. The literals are split
    // before E because the hex escape would take it as a further digit.
    EXPECT_EQ(ReadFile(port), std::string("\x1b@") + "\r\n\r\n\r\n" + "      AB" + " C" + "\x1b" "E" + "\r\n" +
                                  " A\x87~\bao" + "\f");
}

TEST(MatrixPrinter, ConversionTable) {
    int cols = 0;
    // Á, Ê and Õ go out as accent, backspace, letter; the other three are single bytes. That makes
    // 12 bytes for 6 printed columns, so the count cannot come from the string's size.
    EXPECT_EQ(TMatrixPrinter::Converte("ÁÊÕçÜé", &cols), "'\bA^\bE~\bO\x87\x9a\x82");
    EXPECT_EQ(cols, 6);
    EXPECT_EQ(TMatrixPrinter::Converte("R$ 1,00"), "R$ 1,00");
    platform::sys::TempFolder tmp("mvmatrix");
    TMatrixPrinter p;
    EXPECT_THROW(p.BeginPrintProcess(tmp.File("no/such/folder/x")), platform::sys::Exception);
}

// "Ação" in both accent modes: the printer component's code page and
// overstrike, and the page grid's transliteration.
TEST(MatrixPrinter, AccentModes) {
    int cols = 0;
    EXPECT_EQ(TMatrixPrinter::Converte("Ação", &cols), "A\x87~\bao");
    EXPECT_EQ(cols, 4);
    TMatriz m(80, 10);
    m.Imp(1, 1, "Ação");
    EXPECT_EQ(m.EscP(), "\x1b@\x1bP\x12" "Acao\r\n\f");
}

// Every command reaches the port at once, in the bytes the printer takes.
TEST(MatrixPrinter, CommandBytes) {
    // Each entry pairs a call with the bytes it adds after the ESC @ of the start. ExpOff needs
    // the explicit length, as its zero byte would end the literal early. Spacing mode 3 sends
    // nothing.
    const struct {
        std::function<void(TMatrixPrinter&)> comando;
        std::string bytes;
    } casos[] = {
        {[](TMatrixPrinter& p) { p.Eject(); }, "\f"},
        {[](TMatrixPrinter& p) { p.Normal(); }, "\x1bP"},
        {[](TMatrixPrinter& p) { p.R12cpi(); }, "\x1bM"},
        {[](TMatrixPrinter& p) { p.CondensedOn(); }, "\x0f"},
        {[](TMatrixPrinter& p) { p.CondensedOff(); }, "\x12"},
        {[](TMatrixPrinter& p) { p.ExpOn(); }, std::string("\x1bW\x01", 3)},
        {[](TMatrixPrinter& p) { p.ExpOff(); }, std::string("\x1bW\x00", 3)},
        {[](TMatrixPrinter& p) { p.BoldOn(); }, "\x1b" "E"},
        {[](TMatrixPrinter& p) { p.BoldOff(); }, "\x1b" "F"},
        {[](TMatrixPrinter& p) { p.ItalicOn(); }, "\x1b" "4"},
        {[](TMatrixPrinter& p) { p.ItalicOff(); }, "\x1b" "5"},
        {[](TMatrixPrinter& p) { p.UnderlineOn(); }, "\x1b-1"},
        {[](TMatrixPrinter& p) { p.UnderlineOff(); }, "\x1b-0"},
        {[](TMatrixPrinter& p) { p.SetLengthPageinLines(66); }, "\x1b" "C\x42"},
        {[](TMatrixPrinter& p) { p.LineSpacingMode(0); }, "\x1b" "2"},
        {[](TMatrixPrinter& p) { p.LineSpacingMode(1); }, "\x1b" "0"},
        {[](TMatrixPrinter& p) { p.LineSpacingMode(2); }, "\x1b" "1"},
        {[](TMatrixPrinter& p) { p.LineSpacingMode(3); }, ""},
    };
    platform::sys::TempFolder tmp("mvmatrix");
    const std::string port = tmp.File("lpt.prn");
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        TMatrixPrinter p;
        // Starting a run truncates the file, so the form feed that ended the previous case does
        // not show up here.
        p.BeginPrintProcess(port);
        casos[i].comando(p);
        EXPECT_EQ(ReadFile(port), "\x1b@" + casos[i].bytes) << "case " << i;  // flushed before the end
        p.EndPrintProcess();
    }
}

TEST(MatrixPrinter, BackwardColumnAndClosedPort) {
    platform::sys::TempFolder tmp("mvmatrix");
    TMatrixPrinter p;
    EXPECT_THROW(p.PutIntoPrinter(1, 1, "x"), platform::sys::Exception);
    p.BeginPrintProcess(tmp.File("lpt.prn"));
    p.PutIntoPrinter(1, 10, "ABC");
    try {
        p.PutIntoPrinter(1, 5, "x");
        FAIL() << "a backward column must fail";
    } catch (const platform::sys::Exception& e) {
        EXPECT_EQ(e.Message(), "Coluna informada inválida !!!\rnº 5");
    }
    // A column error on a new line: the line ends PRow counts reached the port.
    EXPECT_THROW(p.PutIntoPrinter(3, -1, "y"), platform::sys::Exception);
    EXPECT_EQ(p.PRow(), 3);
    EXPECT_EQ(p.PCol(), 0);
    p.EndPrintProcess();
    // What was written before the error stays in the file.
    EXPECT_EQ(ReadFile(tmp.File("lpt.prn")), "\x1b@\r\n" + std::string(11, ' ') + "ABC\r\n\r\n\f");
}

// A raw printer queue through platform/device: the whole run is one job.
TEST(MatrixPrinter, RawQueueGetsTheRunAsOneJob) {
    platform::sys::TempFolder tmp("mvmatrix");
    const std::string script = tmp.File("fakelp");
    const std::string jobs = tmp.File("jobs");
    // The script appends its arguments and then its standard input to the log, which shows both
    // the command line and the bytes of each job. The temporary stream closes with this statement,
    // so the script is complete before it runs.
    std::ofstream(script) << "#!/bin/sh\necho \"job $@\" >> '" << jobs << "'\ncat >> '" << jobs << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const std::string saved = platform::device::RawPrintCommand();
    platform::device::RawPrintCommand() = script;
    {
        TMatrixPrinter p;
        p.BeginPrintProcess("RAW:nota");
        p.BoldOn();
        p.PutIntoPrinter(1, 1, "AB");
        EXPECT_FALSE(std::filesystem::exists(jobs)) << "nothing is sent before the end";
        p.EndPrintProcess();
    }
    EXPECT_EQ(ReadFile(jobs), "job -d nota -o raw\n\x1b@\x1b" "E\r\n  AB\f");
    TMatriz m(80, 10);
    m.Imp(1, 1, "X");
    TMatrixPrinter::Imprime(m, "RAW:nota", true);
    const std::string semAvanco = m.EscP().substr(0, m.EscP().size() - 1);  // continuous: no form feed
    EXPECT_EQ(ReadFile(jobs), "job -d nota -o raw\n\x1b@\x1b" "E\r\n  AB\f" "job -d nota -o raw\n" + semAvanco);
    platform::device::RawPrintCommand() = saved;
    // A port the device layer maps: LPT2 to a file of the station.
    platform::device::PortMap().Set("LPT2", tmp.File("lpt2.prn"));
    // The lower-case name still finds the LPT2 entry, and with false as the last argument the
    // final form feed is kept.
    TMatrixPrinter::Imprime(m, "lpt2", false);
    EXPECT_EQ(ReadFile(tmp.File("lpt2.prn")), m.EscP());
    platform::device::PortMap().Clear();
    TMatrixPrinter q;
    EXPECT_THROW(q.BeginPrintProcess("DLL"), platform::sys::Exception);
}

}  // namespace
}  // namespace common

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/matrix_printer.h"
#include "platform/sys/error.h"
#include "platform/sys/paths.h"

namespace common {
namespace {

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
    EXPECT_EQ(ReadFile(port), std::string("\x1b@") + "\r\n\r\n\r\n" + "      AB" + " C" + "\x1b" "E" + "\r\n" +
                                  " A\x87~\bao" + "\f");
}

TEST(MatrixPrinter, ConversionTable) {
    int cols = 0;
    EXPECT_EQ(TMatrixPrinter::Converte("ÁÊÕçÜé", &cols), "'\bA^\bE~\bO\x87\x9a\x82");
    EXPECT_EQ(cols, 6);
    EXPECT_EQ(TMatrixPrinter::Converte("R$ 1,00"), "R$ 1,00");
    platform::sys::TempFolder tmp("mvmatrix");
    TMatrixPrinter p;
    EXPECT_THROW(p.BeginPrintProcess(tmp.File("no/such/folder/x")), platform::sys::Exception);
}

}  // namespace
}  // namespace common

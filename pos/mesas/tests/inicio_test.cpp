// The PIX form appended to the printer state file once, the rest of the file
// kept byte for byte.
#include "pos/mesas/inicio.h"

#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace pos::mesas {
namespace {

// Reads in binary, so a CRLF in the file reaches the comparison as two bytes on every platform.
std::string Le(const std::string& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FormaPagamentoPix, AcrescentadaUmaVezSoQuandoFalta) {
    platform::sys::TempFolder pasta("pos-mesas-pix");
    const std::string pix = "[Forma_Pagamento05]\r\nIndice=05\r\nDescricao=PIX\r\nTotalDia=0\r\n";
    // Five forms, 00 to 04, leave 05 as the next section number. The two strings differ in line
    // ends, so the added form must take over the style it finds.
    std::string formas, formasLf;
    for (int i = 0; i < 5; ++i) {
        formas += "[Forma_Pagamento0" + std::to_string(i) + "]\r\nIndice=0" + std::to_string(i + 1) + "\r\nTotalDia=6,75\r\n";
        formasLf += "[Forma_Pagamento0" + std::to_string(i) + "]\nIndice=0" + std::to_string(i + 1) + "\n";
    }
    // Cuts the last CRLF. The call must then write one before the new section, or its header would
    // run into the last value.
    const std::string semFim = formas.substr(0, formas.size() - 2);
    struct Caso {
        const char* nome;
        std::string antes, depois;
        bool acrescentou;
    } casos[] = {
        {"crlf", formas, formas + pix, true},
        {"sem fim de linha", semFim, semFim + "\r\n" + pix, true},
        {"lf", formasLf, formasLf + "[Forma_Pagamento05]\nIndice=05\nDescricao=PIX\nTotalDia=0\n", true},
        {"ja tem, em minusculas", formas + "[forma_pagamento05]\r\nIndice=05\r\n", formas + "[forma_pagamento05]\r\nIndice=05\r\n",
         false},
        // Forms 00 and 01 only: 05 would never be read.
        {"lacuna", "[Forma_Pagamento00]\r\n[Forma_Pagamento01]\r\n", "[Forma_Pagamento00]\r\n[Forma_Pagamento01]\r\n", false},
    };
    for (const auto& c : casos) {
        const std::string f = pasta.File(std::string(c.nome) + ".INI");
        // The stream is a temporary: it is closed at the end of this statement, so the contents
        // are on file before the next line opens it.
        std::ofstream(f, std::ios::binary) << c.antes;
        EXPECT_EQ(IncluiFormaPagamentoPix(f), c.acrescentou) << c.nome;
        EXPECT_EQ(Le(f), c.depois) << c.nome;
        // The second call finds section 05 from the first, or the same reason to refuse, and must
        // leave the bytes as they are.
        EXPECT_FALSE(IncluiFormaPagamentoPix(f)) << c.nome;  // never twice
        EXPECT_EQ(Le(f), c.depois) << c.nome;
    }
    // A missing file is refused and must not be created by the attempt.
    EXPECT_FALSE(IncluiFormaPagamentoPix(pasta.File("nenhum.INI")));
    EXPECT_FALSE(platform::sys::FileExists(pasta.File("nenhum.INI")));
}

}  // namespace
}  // namespace pos::mesas

// The PIX form appended to the printer state file once, the rest of the file
// kept byte for byte.
#include "pos/mesas/inicio.h"

#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace pos::mesas {
namespace {

std::string Le(const std::string& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FormaPagamentoPix, AcrescentadaUmaVezSoQuandoFalta) {
    platform::sys::TempFolder pasta("pos-mesas-pix");
    const std::string pix = "[Forma_Pagamento05]\r\nIndice=05\r\nDescricao=PIX\r\nTotalDia=0\r\n";
    struct Caso {
        const char* nome;
        std::string antes, depois;
        bool acrescentou;
    } casos[] = {
        {"crlf", "[Forma_Pagamento00]\r\nIndice=01\r\nTotalDia=6,75\r\n",
         "[Forma_Pagamento00]\r\nIndice=01\r\nTotalDia=6,75\r\n" + pix, true},
        {"sem fim de linha", "[Cabecalho]\r\nLIN000=LOJA", "[Cabecalho]\r\nLIN000=LOJA\r\n" + pix, true},
        {"lf", "[Cabecalho]\nLIN000=LOJA\n", "[Cabecalho]\nLIN000=LOJA\n[Forma_Pagamento05]\nIndice=05\nDescricao=PIX\nTotalDia=0\n",
         true},
        {"ja tem, em minusculas", "[forma_pagamento05]\r\nIndice=05\r\n", "[forma_pagamento05]\r\nIndice=05\r\n", false},
    };
    for (const auto& c : casos) {
        const std::string f = pasta.File(std::string(c.nome) + ".INI");
        std::ofstream(f, std::ios::binary) << c.antes;
        EXPECT_EQ(IncluiFormaPagamentoPix(f), c.acrescentou) << c.nome;
        EXPECT_EQ(Le(f), c.depois) << c.nome;
        EXPECT_FALSE(IncluiFormaPagamentoPix(f)) << c.nome;  // never twice
        EXPECT_EQ(Le(f), c.depois) << c.nome;
    }
    EXPECT_FALSE(IncluiFormaPagamentoPix(pasta.File("nenhum.INI")));
    EXPECT_FALSE(platform::sys::FileExists(pasta.File("nenhum.INI")));
}

}  // namespace
}  // namespace pos::mesas

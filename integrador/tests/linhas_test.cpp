// The line rules of the exchange files, case by case.
#include "integrador/linhas.h"

#include <gtest/gtest.h>

namespace {

using namespace integrador;

std::string Barras(int n) { return std::string(n, '|'); }

// A CLIENTES.TXT line with the given separator count (at least 21).
std::string Cliente(const std::string& op, const std::string& bloq, int separadores = 21) {
    // The literal already holds 20 separators, with `bloq` in field 19 counting from 0, so the
    // first loop adds one for the default of 21 and none for 20. The apostrophe, the doubled point
    // and the decimal comma give the cleaning rules something to act on.
    std::string l = op + "||42||||D'Avila Souza|Rua A, 1|123.456.789-01|MG-1|Centro|30110012|Belo Horizonte|MG|11..2222-3333||150,5|10|1000|" + bloq + "|";
    while (ContaSeparadores(l) < separadores) l += "|";
    while (ContaSeparadores(l) > separadores) l.pop_back();
    return l;
}

// Each limit is tried from both sides: FORMAS refuses 6 separators and reads 7, CLIENTES 20 and
// 21, VENDEDORES 43 and 44. USUARIOS needs exactly 5, so both 4 and 6 are refused.
TEST(Linhas, SeparatorCountsOfEachFile) {
    struct Caso {
        const char* arquivo;
        std::string linha;
        bool lida;
        // Empty means the message is not compared, not that it must be empty.
        std::string aviso;
    };
    // The password is the fourth field, which is why the expected messages for this file stop
    // right after the third separator.
    const std::string usu5 = "I|7|ana|segredo|S|";
    const Caso casos[] = {
        {"FORMAS", "1|A vista|0|0|1|0|0", false, "Arquivo FORMAS.TXT NCI  LinhaInválida: 1|A vista|0|0|1|0|0"},
        {"FORMAS", "1|A vista|0|0|1|0|0|", true, ""},
        {"CLIENTES", Cliente("I", "5", 20), false, "Arquivo CLIENTES.TXT NCI  LinhaInválida: " + LimpaLinha(Cliente("I", "5", 20))},
        {"CLIENTES", Cliente("I", "5", 21), true, ""},
        {"CLIENTES", Cliente("X", "5", 21), false, "Arquivo CLIENTES.TXT I/A/E  LinhaInválida: " + LimpaLinha(Cliente("X", "5", 21))},
        {"VENDEDORES", "I|||" + std::string("|9|Joao") + Barras(38), false,
         "Arquivo VENDEDORES.TXT NCI LinhaInválida: I||||9|Joao" + Barras(38)},
        {"VENDEDORES", "I||||9|Joao" + Barras(39), true, ""},
        {"USUARIOS", usu5, true, ""},
        {"USUARIOS", usu5 + "|", false, "Arquivo USUARIOS.TXT NCI  LinhaInválida: I|7|ana|"},
        {"USUARIOS", "I|7|ana|segredo|S", false, "Arquivo USUARIOS.TXT NCI  LinhaInválida: I|7|ana|"},
        {"USUARIOS", "I|x|ana|segredo|S|", false, ""},  // conversion error, checked below
        {"USUARIOS", "", false, ""},
    };
    for (const Caso& c : casos) {
        const std::string a = c.arquivo;
        bool lida = false;
        std::string aviso;
        if (a == "FORMAS") {
            auto r = PegaValoresFormas(c.linha);
            lida = r.registro.has_value(), aviso = r.aviso;
        } else if (a == "CLIENTES") {
            auto r = PegaValoresCli(c.linha);
            lida = r.registro.has_value(), aviso = r.aviso;
        } else if (a == "VENDEDORES") {
            auto r = PegaValoresVend(c.linha);
            lida = r.registro.has_value(), aviso = r.aviso;
        } else {
            auto r = PegaValoresUsu(c.linha);
            lida = r.registro.has_value(), aviso = r.aviso;
        }
        EXPECT_EQ(lida, c.lida) << a << ": " << c.linha;
        if (!c.aviso.empty()) {
            EXPECT_EQ(aviso, c.aviso) << a;
        }
        // A password never reaches a message.
        EXPECT_EQ(aviso.find("segredo"), std::string::npos) << aviso;
    }
    // rfind with position 0 tests for a prefix. What follows "M: " is the conversion's own text,
    // so it is left open.
    const auto erro = PegaValoresUsu("I|x|ana|segredo|S|");
    EXPECT_EQ(erro.aviso.rfind("Arquivo USUARIOS.TXT ERRO  LinhaInválida: I|x|ana|  M: ", 0), 0u) << erro.aviso;
}

TEST(Linhas, ACustomerLineGivesItsFields) {
    // The added carriage return is what a CRLF file leaves at the end of a line; it must not stop
    // the line from being read.
    const auto r = PegaValoresCli(Cliente("I", "5") + "\r");
    ASSERT_TRUE(r.registro);
    const RegistroCliente& c = *r.registro;
    EXPECT_EQ(c.Cod, 42);
    EXPECT_EQ(c.nome, "DAvila Souza");  // the apostrophe removed
    EXPECT_EQ(c.cpf, "123.456.789-01");
    EXPECT_EQ(c.cep, "30110-012");
    EXPECT_EQ(c.telefone, "11.22223333");
    EXPECT_DOUBLE_EQ(c.saldo_devedor, 150.5);
    EXPECT_EQ(c.dias_atrazo, 10);
    EXPECT_EQ(c.bloq, "S");
    // No field of the line holds 30, so this is the value given when the file brings none.
    EXPECT_EQ(c.carencia, 30);
    struct Bloq {
        const char* campo;
        const char* bloq;
    };
    // Codes 5 and 6 mean blocked; 7 and an empty field do not.
    for (const Bloq& b : {Bloq{"5", "S"}, Bloq{"6", "S"}, Bloq{"7", "N"}, Bloq{"", "N"}})
        EXPECT_EQ(PegaValoresCli(Cliente("I", b.campo)).registro->bloq, b.bloq) << b.campo;
    // Empty numbers count as zero.
    std::string vazio = "A||5||||N" + Barras(16);
    // 6 separators before the bars and 16 after make 22, so a count above 21 is accepted too.
    const auto v = PegaValoresCli(vazio);
    ASSERT_TRUE(v.registro) << v.aviso;
    EXPECT_EQ(v.registro->Controle, 'A');
    // The hyphen is put in even when there are no digits.
    EXPECT_EQ(v.registro->cep, "-");
    EXPECT_DOUBLE_EQ(v.registro->limite, 0);
    // 6 + 10 separators put "15x" in field 16, where the other customer line has 150,5. The count
    // is right, so the refusal comes from the conversion and the message says ERRO, not NCI.
    const auto ruim = PegaValoresCli("I||5||||N" + Barras(10) + "15x" + Barras(6));
    EXPECT_FALSE(ruim.registro);
    EXPECT_EQ(ruim.aviso.rfind("Arquivo CLIENTES.TXT ERRO  LinhaInválida: I||5", 0), 0u) << ruim.aviso;
}

TEST(Linhas, FieldRules) {
    struct Caso {
        std::string entrada, esperado;
    };
    // Hyphens go and a doubled point becomes one; brackets and slashes stay.
    for (const Caso& c : {Caso{"11..2222-3333", "11.22223333"}, Caso{"(31)3333-4444", "(31)33334444"},
                          Caso{"1-/2", "1/2"}, Caso{"", ""}})
        EXPECT_EQ(LimpaTelefone(c.entrada), c.esperado) << c.entrada;
    // The hyphen follows the first five digits, or whatever there is of them.
    for (const Caso& c : {Caso{"12345678", "12345-678"}, Caso{"", "-"}, Caso{"123", "123-"}})
        EXPECT_EQ(FormataCep(c.entrada), c.esperado) << c.entrada;
    // Nine digits are too few and give an empty text. Ten are padded to 11 and masked as a CPF,
    // twelve are padded to 14 and masked as a CNPJ, and text already masked is unchanged.
    for (const Caso& c : {Caso{"123456789", ""}, Caso{"1234567890", "012.345.678-90"},
                          Caso{"123.456.789-01", "123.456.789-01"}, Caso{"12.345.678/0001-95", "12.345.678/0001-95"},
                          Caso{"123456789012", "00.123.456/7890-12"}})
        EXPECT_EQ(MascaraDocumento(c.entrada), c.esperado) << c.entrada;
    EXPECT_EQ(LimpaLinha("I|D'Avila|\r"), "I|DAvila|");
    // The literal is split because "b" is a hex digit and would otherwise be taken into the \xAC
    // escape.
    EXPECT_EQ(LimpaLinha("a\xE2\x82\xAC" "b"), "a\xE2\x82\xAC" "b");  // the euro sign exists in the code page
    EXPECT_EQ(LimpaLinha("a\xE2\x98\x83" "b"), "a?b");                 // a snowman does not
    EXPECT_EQ(LimpaLinha("S\xE3o"), "S\xC3\xA3o");                    // not UTF-8: read as Windows-1252
    // The length counts characters, not bytes: these three take five bytes in UTF-8.
    EXPECT_EQ(Corta("açúcar", 3), "açú");
    const auto f = PegaValoresFormas("3|" + std::string(50, 'x') + "|1|12,5|3|30|30|");
    ASSERT_TRUE(f.registro);
    EXPECT_EQ(f.registro->descricao.size(), 40u);
    EXPECT_DOUBLE_EQ(f.registro->porc_entrada, 12.5);
}

}  // namespace

// PRODUTOS.TXT: the bar-code rule and the line checks case by case, then the
// rows a file writes against a database made from db/.
#include "integrador/produtos.h"
#include "integrador/tests/estacao.h"

#include <platform/db/lookup.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace integrador;
using integrador::testing::Conta;
using integrador::testing::Sql;
namespace fs = std::filesystem;
namespace db = platform::db;

// With `pesado` the code is padded with zeros to 13 digits: 2001 gets nine in front. With `tira`
// and a count of 2, 000123 loses two leading zeros, while 123 has none to lose. With both off, a
// 17-digit code is cut to its first 13 characters.
TEST(Barras, Normalisation) {
    struct Caso {
        const char* barras;
        bool pesado, tira;
        int retira;
        const char* esperado;
    };
    const Caso casos[] = {
        {"2001", true, false, 0, "0000000002001"},
        {"000123", false, true, 2, "0123"},
        {"123", false, true, 2, "123"},
        {"0012345678901", false, true, 0, "012345678901"},
        {"01234567890123", false, true, 0, "1234567890123"},
        {"7891234567895", false, true, 3, "7891234567895"},
        {"00001234567890123", false, false, 0, "0000123456789"},
        {"", false, false, 0, ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(NormalizaBarras(c.barras, c.pesado, c.tira, c.retira), c.esperado) << c.barras;
    // Both flags need a numeric code and throw on letters; with both off the text passes through.
    EXPECT_THROW(NormalizaBarras("12A", true, false, 0), std::exception);
    EXPECT_THROW(NormalizaBarras("12A", false, true, 0), std::exception);
    EXPECT_EQ(NormalizaBarras("12A", false, false, 0), "12A");
    // Keys run from 1 to 8 in this order, so 3 is "E", the letter the quick key "031" leads to in
    // the import test. A number outside the range gives no letter.
    const std::string letras = "QWEASZXC";
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(LetraDaTecla(i), letras[i - 1]);
    EXPECT_FALSE(LetraDaTecla(0));
    EXPECT_FALSE(LetraDaTecla(9));
}

// A PRODUTOS.TXT line: the given fields, the others empty, `n` separators.
std::string Linha(std::map<int, std::string> campos, int n = 37) {
    std::string l;
    // The loop includes `n`, which makes n + 1 fields with n separators between them. Fields count
    // from 0, and a field given beyond `n` is silently left out.
    for (int i = 0; i <= n; ++i) {
        if (i) l += "|";
        if (auto it = campos.find(i); it != campos.end()) l += it->second;
    }
    return l;
}

// Every kind's key field: a code no register can hold is named in the log line
// and the line dropped; the first and the last code a key holds are read.
TEST(Barras, EveryKeyFieldRefusesACodeNoRegisterCanHold) {
    // With the 5 separators in front of them, these 39 make the 44 a VENDEDORES line needs, so
    // only the code can get the line refused.
    const std::string vend(39, '|');
    // The position in this list is the `tipo` that `le` switches on and the index into `arquivos`;
    // all three must keep the same order.
    const std::function<std::string(const std::string&)> linhas[] = {
        [](const std::string& c) { return c + "|A VISTA|0|0|1|0|0|"; },
        [](const std::string& c) { return "I||" + c + "||||Maria|Rua A|12345678901|MG1|Centro|30110012|Contagem|MG|3133||0|0|0|1|30|"; },
        [vend](const std::string& c) { return "I||||" + c + "|Carlos" + vend; },
        [](const std::string& c) { return "I|" + c + "|ana|segredo|S|"; },
        [](const std::string& c) { return Linha({{0, "I"}, {2, "789"}, {3, "ARROZ"}, {4, "UN"}, {12, c}}); },
    };
    // The readers return different record types, so each result is reduced to whether a record
    // came back and its message.
    const auto le = [](int tipo, const std::string& l) -> std::pair<bool, std::string> {
        switch (tipo) {
            case 0: { auto r = PegaValoresFormas(l); return {r.registro.has_value(), r.aviso}; }
            case 1: { auto r = PegaValoresCli(l); return {r.registro.has_value(), r.aviso}; }
            case 2: { auto r = PegaValoresVend(l); return {r.registro.has_value(), r.aviso}; }
            case 3: { auto r = PegaValoresUsu(l); return {r.registro.has_value(), r.aviso}; }
            default: { auto r = PegaValoresProd(l, false, 0); return {r.registro.has_value(), r.aviso}; }
        }
    };
    const char* const arquivos[] = {"FORMAS.TXT", "CLIENTES.TXT", "VENDEDORES.TXT", "USUARIOS.TXT", "PRODUTOS.TXT"};
    for (int tipo = 0; tipo < 5; ++tipo) {
        // Both convert to a number without trouble and are refused afterwards, as keys, with the
        // code quoted in the message.
        for (const char* codigo : {"-5", "0"}) {
            const auto [lida, aviso] = le(tipo, linhas[tipo](codigo));
            EXPECT_FALSE(lida) << arquivos[tipo] << " " << codigo;
            EXPECT_NE(aviso.find(std::string("Arquivo ") + arquivos[tipo]), std::string::npos) << aviso;
            EXPECT_NE(aviso.find("ERRO  LinhaInválida: "), std::string::npos) << aviso;
            EXPECT_NE(aviso.find(std::string("  M: Código ") + codigo + " não serve de chave do cadastro"),
                      std::string::npos) << aviso;
            EXPECT_EQ(aviso.find("segredo"), std::string::npos) << aviso;
        }
        // Past what the key column holds: the conversion's own refusal.
        EXPECT_FALSE(le(tipo, linhas[tipo]("2147483648")).first) << arquivos[tipo];
        // 2147483647 is the largest 32-bit signed integer; the code refused just above is one
        // more.
        for (const char* codigo : {"1", "2147483647"})
            EXPECT_TRUE(le(tipo, linhas[tipo](codigo)).first) << arquivos[tipo] << " " << codigo << ": "
                                                               << le(tipo, linhas[tipo](codigo)).second;
    }
}

TEST(Barras, LineChecks) {
    // 28 separators are one too few: the shorter line further down has 29 and is read.
    const std::string curta = Linha({{0, "I"}, {12, "5"}}, 28);
    EXPECT_EQ(PegaValoresProd(curta, false, 0).aviso, "Arquivo PRODUTOS.TXT  NCI LinhaInválida: " + curta);
    const std::string op = Linha({{0, "X"}, {12, "5"}});
    EXPECT_EQ(PegaValoresProd(op, false, 0).aviso, "Arquivo PRODUTOS.TXT  I/A/E LinhaInválida: " + op);
    // Fields 31 to 37 may be missing.
    const auto r = PegaValoresProd(Linha({{0, "I"}, {12, "5"}, {5, "2,5"}}, 29), false, 0);
    ASSERT_TRUE(r.registro) << r.aviso;
    // The decimal comma is understood: "2,5" becomes 2.5.
    EXPECT_DOUBLE_EQ(*r.registro->preco, 2.5);
    EXPECT_FALSE(r.registro->promocao);
    // The separator count and the operation are right here, so the failure comes from converting
    // the code and is reported as ERRO.
    const auto ruim = PegaValoresProd(Linha({{0, "I"}, {12, "cinco"}}), false, 0);
    EXPECT_EQ(ruim.aviso.rfind("Arquivo PRODUTOS.TXT ERRO  LinhaInválida: I|", 0), 0u) << ruim.aviso;
}

// Fixture for whole imports: it adds the tax groups the product lines refer to, writes the
// exchange file and runs the same handler as the button.
class Produtos : public integrador::testing::Estacao {
protected:
    Produtos() {
        auto& b = base_.Db();
        Sql(b, "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) "
               "VALUES (901, 'SUBSTITUICAO', 'I', 0, 'ST')");
        Sql(b, "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) "
               "VALUES (902, 'TRIBUTADO 18', 'I', 18, 'TRI')");
        // The connection is left closed here and again before each later import; `Texto` opens it
        // when a result is read.
        b.Close();
    }
    void Importa(const std::string& texto) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the import reads it. Binary mode keeps the bytes as given.
        std::ofstream(Troca("PRODUTOS.TXT"), std::ios::binary) << texto;
        btnProdutosClick(*Conectado());
    }
    std::string Texto(const std::string& sql) {
        if (!base_.Db().Connected()) base_.Db().Open();
        return db::QueryString(base_.Db(), sql);
    }
};

TEST_F(Produtos, AFileWritesProductStockBoxAndQuickKey) {
    // The bar code is empty, so the product code 9501 is expected in its place. The other values
    // show the cleaning: " PCT5 " is trimmed, 1006.30.21 loses its points, and 60 is stored as
    // 060.
    const std::string l1 = Linha({{0, "I"}, {2, ""}, {3, "ARROZ 5KG"}, {4, " PCT5 "}, {5, "21,9"}, {10, "12,5"},
                                  {12, "9501"}, {20, "18"}, {21, "60"}, {22, "1006.30.21"}, {26, "FF"},
                                  {27, "17891234567890"}, {28, "6"}, {31, " 031 "}, {32, "120"}, {33, "S"}}) + "\r\n";
    // The rate of 7 matches no tax group, so this line must be logged and skipped without stopping
    // the one before it from being written.
    const std::string l2 = Linha({{0, "I"}, {2, "7891000000019"}, {3, "SEM GRUPO"}, {4, "UN"}, {12, "9502"},
                                  {20, "7"}}) + "\r\n";
    Sql(base_.Db(), "INSERT INTO GRUPO_TECLAS (TECLA, DESCRICAO) VALUES ('E', 'TECLA E')");
    // Product 501 holds the place first, so the import has to take it over, not just fill an empty
    // one.
    Sql(base_.Db(), "INSERT INTO GRUPO_TECLAS_DETALHES (TECLA, NUMERO, COD_PRO) VALUES ('E', 1, 501)");
    base_.Db().Close();
    Importa(l1 + l2);
    // A file that has been imported is gone from the exchange folder.
    EXPECT_FALSE(fs::exists(Troca("PRODUTOS.TXT")));
    EXPECT_EQ(Texto("SELECT P.NOME_PRO || '/' || P.CODIGO_BARRA_PRO || '/' || P.VALOR_PRO || '/' || P.CST_CONT_EST || "
                    "'/' || P.COD_NCM || '/' || U.DESCRICAO || '/' || P.ICMS_CONT_EST || '/' || P.ALERTA_COZINHA "
                    "FROM PRODUTO P JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA WHERE P.COD_PRO = 9501"),
              "ARROZ 5KG/9501/21.90/060/10063021/PCT5/8/S");
    EXPECT_EQ(Texto("SELECT CAST(ESTOQUE AS VARCHAR(20)) FROM ESTOQUE WHERE COD_PRO = 9501 AND COD_EMP = 1"), "12.500");
    // The box has its own bar code, quantity and price from fields 27, 28 and 32; its description
    // and the unit CX are not in the file.
    EXPECT_EQ(Texto("SELECT DESCRICAO || '/' || QUANT || '/' || UNIDADE || '/' || VALOR FROM PRODUTO_EMBALAGENS "
                    "WHERE CODIGO_BARRA = '17891234567890'"),
              "EMBALAGEM PROD 9501/6.00/CX/120.00");
    // Quick key "031": position 1 of key "E", taken from the product that had it.
    EXPECT_EQ(Texto("SELECT COD_PRO FROM GRUPO_TECLAS_DETALHES WHERE TECLA = 'E' AND NUMERO = 1"), "9501");
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM PRODUTO WHERE COD_PRO = 9502"), 0);  // no tax group for 7 %
    // The log is in Windows-1252, so the accented letter is the single byte E3.
    EXPECT_NE(Log().find("Erro inserindo PRODUTO COD :9502   ICMS N\xE3o Encontrado :7\r\n"), std::string::npos) << Log();
    // An update keeps what the file does not carry; "E" deletes the product and its key place.
    Sql(base_.Db(), "UPDATE PRODUTO SET ESTOQUE_MINIMO_PRO = 4 WHERE COD_PRO = 9501");
    base_.Db().Close();
    // The operation is "I" again although 9501 exists: the row is updated, not refused as a
    // duplicate.
    Importa(Linha({{0, "I"}, {3, "ARROZ 5 KG"}, {4, "PCT5"}, {5, "22"}, {12, "9501"}, {26, "FF"}}) + "\r\n");
    EXPECT_EQ(Texto("SELECT NOME_PRO || '/' || ESTOQUE_MINIMO_PRO FROM PRODUTO WHERE COD_PRO = 9501"), "ARROZ 5 KG/4.00");
    // The quick key is an exception to what an update keeps: this line leaves field 31 empty and
    // the product loses its place.
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM GRUPO_TECLAS_DETALHES WHERE COD_PRO = 9501"), 0);
    base_.Db().Close();
    // A delete needs only the operation and the product code.
    Importa(Linha({{0, "E"}, {12, "9501"}}) + "\r\n");
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM PRODUTO WHERE COD_PRO = 9501"), 0) << Log();
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM PRODUTO_EMBALAGENS WHERE COD_PRO = 9501"), 0);
}

}  // namespace

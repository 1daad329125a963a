// The delete of a document from a window with lines, as its tests check it:
// the document made with what its window writes for it (code 900), deleted,
// and every count of it 0 afterwards, while a sales invoice of another code
// with all its rows is left whole.
#pragma once

#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace db::testing {

// A receivable row of `cod` (sequence 1) with the links given.
inline std::string Receber(int cod, const std::string& colunas, const std::string& valores) {
    return "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
           "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO" + colunas + ") VALUES (" + std::to_string(cod) +
           ", 1, 1, '2026-12-01', 1, '2026-12-31', 10, 1, 1, 1" + valores + ")";
}

// A note `nf` as the invoice windows leave it: lines, billing, its
// receivable `ctr`, the exits book and a coupon reference.
inline std::vector<std::string> Nota(int nf, int ctr) {
    const std::string n = std::to_string(nf);
    return {"INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, COD_CLI, NUMERO_NOTA_NF, TIPO_NOTA_FISCAL) VALUES (" + n +
                ", 1, 1, " + n + ", 0)",
            "INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, QUANT, UNIT) VALUES (" + n +
                ", 1, 1, 2701, 2, 5)",
            "INSERT INTO FATURAS_NOTAS_FISCAIS (COD_NF, PARCELA, VALOR, VENCIMENTO) VALUES (" + n + ", 1, 10, '2026-12-31')",
            Receber(ctr, ", NUMDOCUMENTO_CTR, COD_NF", ", 'NF " + n + "', " + n),
            "INSERT INTO REGISTRO_LIVRO_SAIDAS (CODIGO, CODIGO_SAIDA, NUMERO_NOTA) VALUES (" + n + ", " + n + ", " + n + ")",
            "INSERT INTO ITENS_REGISTRO_LIVRO_SAIDAS (CODIGO, ORDEM, CFOP) VALUES (" + n + ", 1, 5102)",
            "INSERT INTO NOTA_FISCAL_CF (COD_NF, COD_VEN, COO, DATA, ECF) VALUES (" + n + ", 1, 123, '01/12/2026', 'E1')"};
}
inline std::vector<std::string> FilhosNota(int nf, int ctr) {
    const std::string n = std::to_string(nf);
    return {"SELECT COUNT(*) FROM NOTA_FISCAL WHERE COD_NF = " + n,
            "SELECT COUNT(*) FROM ITENS_NOTA_FISCAL WHERE COD_NF = " + n,
            "SELECT COUNT(*) FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = " + n,
            "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CTR = " + std::to_string(ctr),
            "SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO = " + n,
            "SELECT COUNT(*) FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = " + n,
            "SELECT COUNT(*) FROM NOTA_FISCAL_CF WHERE COD_NF = " + n};
}

struct Documento {
    const char* janela;
    std::vector<std::string> cria;
    std::function<void(platform::db::Database&)> exclui;
    std::vector<std::string> deixados;  // counts that must be 0 afterwards
};

inline void ConfereExclusoes(TempDatabase& tdb, const std::vector<Documento>& documentos) {
    auto sql = [&](const std::string& s) {
        platform::db::Execute(tdb.Db(), s);
    };
    auto conta = [&](const std::string& q) { return platform::db::QueryInt(tdb.Db(), q); };
    for (const auto& s : Nota(901, 9011)) sql(s);
    const auto alheios = [&] {
        std::int64_t n = 0;
        for (const auto& q : FilhosNota(901, 9011)) n += conta(q);
        return n;
    };
    ASSERT_EQ(alheios(), 7);
    for (const auto& d : documentos) {
        SCOPED_TRACE(d.janela);
        for (const auto& s : d.cria) sql(s);
        for (const auto& q : d.deixados) ASSERT_GT(conta(q), 0) << q;
        d.exclui(tdb.Db());
        for (const auto& q : d.deixados) EXPECT_EQ(conta(q), 0) << q;
        EXPECT_EQ(alheios(), 7);
    }
}

}  // namespace db::testing

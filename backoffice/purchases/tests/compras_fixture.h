/*
 * Runs SQL for a purchase test on a temporary database that the test owns, and fills it with fixed
 * rows. The inserts go through one helper that commits each statement, so a form on the same
 * connection finds them at once. Reads come back as text, and counts are that text turned into a
 * number. The codes are fixed, so the filling belongs once to each new database.
 */
#pragma once
// A database made from db/ with what a purchase needs: a supplier in the
// company's state, ICMS groups of each type, entry CFOPs, an entry type
// and two products with their entry taxation.
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <gtest/gtest.h>

#include <string>

namespace backoffice::purchases::testing {

class ComprasBanco {
public:
    explicit ComprasBanco(db::testing::TempDatabase& tdb) : tdb_(tdb) {}

    void Sql(const std::string& sql) {
        platform::db::Query q(tdb_.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb_.Db().DefaultTransaction().Commit();
    }
    // The first column of the first row as text; "<null>" for null or no row.
    std::string Um(const std::string& sql) {
        platform::db::Query q(tdb_.Db());
        q.SetSQL(sql);
        q.Open();
        // Eof is tested first, so no field is read when there is no row.
        const std::string v = q.Eof() || q.Fields(0).IsNull() ? "<null>" : q.Fields(0).AsString();
        q.Close();
        tdb_.Db().DefaultTransaction().Commit();
        return v;
    }
    // std::stoi throws on "<null>", so MAX over an empty table ends the test instead of passing
    // for 0.
    int Conta(const std::string& sql) { return std::stoi(Um(sql)); }

    // Order matters: groups, CFOPs and the stock location go in before the type and products that
    // name them.
    void Cadastros() {
        Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR, CNPJ_FOR, INSC_FOR, EST_FOR) VALUES"
            " (901, 'DISTRIBUIDORA MODELO LTDA', '11.222.333/0001-81', '110.042.490.114', 'SP')");
        Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR, CNPJ_FOR, INSC_FOR, EST_FOR) VALUES"
            " (902, 'ATACADO DO SUL SA', '33.000.167/0001-01', '9012345678', 'PR')");
        const char* grupos[][4] = {{"91", "TRIBUTADO 18", "18", "TRI"}, {"92", "SUBSTITUICAO", "0", "ST"},
                                   {"93", "ISENTO", "0", "ISE"},         {"94", "SIMPLES", "0", "SN"},
                                   {"95", "SUBSTITUICAO 2", "0", "ST"}};
        for (auto& g : grupos)
            Sql(std::string("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP)"
                            " VALUES (") + g[0] + ", '" + g[1] + "', 'I', " + g[2] + ", '" + g[3] + "')");
        // The first digit decides the type: 5102 becomes an exit, the rest entries.
        for (const char* c : {"1102", "1403", "1910", "2102", "2403", "5102"})
            Sql(std::string("INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS, TIPO, CALCULA_PIS_COFINS) VALUES (") +
                c + ", 'CFOP " + c + "', 'S', '" + (c[0] == '5' ? "S" : "E") + "', 'S')");
        // Location 1 may already be in the database, so it is added only when absent.
        if (Um("SELECT CODIGO FROM LOCAIS_ESTOQUE WHERE CODIGO = 1") == "<null>")
            Sql("INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (1, 'LOJA')");
        Sql("INSERT INTO TIPO_ES (COD_ES, NOME_ES, TIPO_ES, CFOP_ESTADO_TRIBUTADO, CFOP_ESTADO_SUBSTITUICAO,"
            " CFOP_FORA_TRIBUTADO, CFOP_FORA_SUBSTITUICAO, TIPO_PRECO, CODIGO_LOCAL_ESTOQUE, CONTROLA_ESTOQUE,"
            " ATUALIZA_CUSTO_ENTRADAS) VALUES (1, 'COMPRA', 'E', 1102, 1403, 2102, 2403, 'C', 1, 'S', 'S')");
        // Twelve units to a package: 3 packages typed in a form become 36 units.
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_BARRA_PRO, QUANT_UNIDADE_ENTRADA, ATIVO_PRO, ICMS_CF_EST)"
            " VALUES (9001, 'REFRIGERANTE LATA 350ML', '7891000100103', 12, 'S', 91)");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_BARRA_PRO, QUANT_UNIDADE_ENTRADA, ATIVO_PRO, ICMS_CF_EST)"
            " VALUES (9002, 'BISCOITO RECHEADO 140G', '7891000200100', 1, 'S', 92)");
        // Both products share one entry taxation under group 91, although 9002 has group 92 in its
        // own row.
        for (const char* p : {"9001", "9002"})
            Sql(std::string("INSERT INTO PRODUTO_TRIBUTACOES_ENT (COD, COD_PROD, COD_EMP, ORIGEM, ICMS_DENTRO,"
                            " CST_DENTRO, TEM_SUBSTITUICAO, REDU_ICMS_DENTRO, AGREG_DENTRO, IPI_DENTRO, COD_CFOP_DENTRO,"
                            " ICMS_FORA, CST_FORA, IPI_FORA, COD_CFOP_FORA, CST_IPI, CST_PIS, CST_COFINS,"
                            " ISENTO_PIS_COFINS, PIS, COFINS) VALUES (") +
                p + ", " + p + ", 1, '0', 91, '00', 'N', 0, 0, 0, 1102, 91, '00', 0, 2102, '49', '50', '50', 'N',"
                " 1.65, 7.6)");
    }

private:
    // Only a reference, so the TempDatabase has to be declared before this object and outlive it.
    db::testing::TempDatabase& tdb_;
};

}  // namespace backoffice::purchases::testing

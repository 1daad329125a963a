/*
 * Builds one company's month in a temporary database, runs the real generator over it and cuts the
 * resulting file into fields a test can compare. SetUp makes a folder and fills the tables; a test
 * then changes rows through Sql and calls Gera, which writes the file and returns its path. That
 * path goes through Linhas, then DoRegistro, which uses Campos to give the fields by index. Runs
 * that must fail go through ConfereFaltas instead. Database, data module and folder last for one
 * test, so changes made in a test add up from one Gera to the next.
 */
#pragma once
// Company 12's February 2024 on a database made from db/: one NFC-e, one
// cancelled NFC-e, one invoice with three receivables, one purchase of two
// items and one summary map of a fiscal printer; and the helpers that read
// the file back.
#include <backoffice/fiscal/efd_fiscal.h>
#include "backoffice/fiscal/tests/checador_sped.h"

#include <db/testing/temp_database.h>
#include <fiscal/sped/efdicms/tipos.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace backoffice::fiscal::testing {

namespace fs = std::filesystem;
using platform::sys::EncodeDate;

// Cuts the file at each CR LF. Text after the last CR LF is dropped, so a final line without its
// ending would be missing from the result, and a lone LF does not split. A file that cannot be
// opened gives an empty list, not an error.
inline std::vector<std::string> Linhas(const std::string& arquivo) {
    // Binary mode keeps the CR LF pairs as written on every platform; the search below depends on
    // them.
    std::ifstream in(arquivo, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string t = ss.str();
    std::vector<std::string> out;
    std::size_t i = 0;
    for (std::size_t p; (p = t.find("\r\n", i)) != std::string::npos; i = p + 2) out.push_back(t.substr(i, p - i));
    return out;
}

// Splits one line at its pipes, starting after the first one. Index 0 is therefore the record's
// code: "|C001|1|" gives "C001" and "1". Two pipes together give an empty field, so the positions
// after it hold, and text after the last pipe is left out. An empty line gives no fields at all.
inline std::vector<std::string> Campos(const std::string& l) {
    std::vector<std::string> out;
    std::size_t i = 1;
    for (std::size_t p; (p = l.find('|', i)) != std::string::npos; i = p + 1) out.push_back(l.substr(i, p - i));
    return out;
}

// Picks one record's lines, already split, in file order; the tests rely on that order when they
// take c100[0] as the first NFC-e. A record that is absent gives an empty list, so check the size
// before indexing.
inline std::vector<std::vector<std::string>> DoRegistro(const std::vector<std::string>& linhas, const std::string& reg) {
    std::vector<std::vector<std::string>> out;
    for (const auto& l : linhas)
        if (l.rfind("|" + reg + "|", 0) == 0) out.push_back(Campos(l));
    // The code was matched with a pipe on both sides and only at the start of the line, so "C10"
    // does not pick up "C100" and a code inside a text field does not count.
    return out;
}

// GoogleTest builds a new object of this class for each test, so the members below start afresh
// and no test sees the rows another one changed.
class EfdFiscal : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests running at the same time in separate
        // processes out of each other's folder, which matters because the file name inside it is
        // the same for all of them.
        pasta_ = fs::temp_directory_path() / ("efd_fiscal_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(pasta_);
        Mes();
    }
    void TearDown() override { fs::remove_all(pasta_); }

    // Runs one statement in a transaction of its own and commits it, so the next Gera reads the
    // change. If the statement throws, Commit is not reached and the exception goes up to the
    // test.
    void Sql(const std::string& s) {
        platform::db::Transaction tr(tdb_.Db());
        platform::db::TransactionScope e(tr);
        platform::db::Query q(tdb_.Db(), tr);
        q.SetSQL(s);
        q.ExecSQL();
        e.Commit();
    }
    // The month of company 12.
    void Mes() {
        // The amounts agree with each other, and the tests lean on that. Sale 9001 is 4 x 25.00 =
        // 100.00, less 5.00 = 95.00; the invoice is 3 x 100 = 300.00 with 54.00 of ICMS at 18%;
        // the purchase is 100.00 + 50.00 with 12.00 + 6.00 at 12%. Coupon 555 has the map's till,
        // day and 30.00. Customer and supplier share code 7, told apart in the file as C7 and F7.
        // Registers are written with UPDATE OR INSERT, which takes over an existing row; the
        // documents are plain INSERTs, meant to run once per database.
        for (const char* s : {
                 "UPDATE OR INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP, FANTASIA_EMP, CNPJ_EMP, INSC_EMP, EST_EMP,"
                 " CODIGO_MUNICIPIO, END_EMP, NUMERO_EMP, BAI_EMP, CEP_EMP, TEL_EMP, PERFIL_EFD, VERSAO_EFD,"
                 " TIPO_ATIVIDADE_EFD, NOME_CONTADOR, CPF_CONTADOR, CRC_CONTADOR, CEP_CONTADOR, END_CONTADOR,"
                 " NUMERO_CONTADOR, BAIRRO_CONTADOR, CODIGO_MUNICIPIO_CONTADOR, EMAIL_CONTADOR) VALUES (12,"
                 " 'MERCADO DOZE LTDA', 'MERCADO DOZE', '11.222.333/0001-81', '110.042.490.114', 'SP', '3550308',"
                 " 'RUA A', '10', 'CENTRO', '01001-000', '1133334444', 'A', 5, 1, 'ANA CONTADORA', '529.982.247-25',"
                 " 'SP123', '01001-000', 'RUA B', '20', 'SE', '3550308', 'ana@exemplo.com.br') MATCHING (COD_EMP)",
                 "UPDATE OR INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES"
                 " (91, 'DEZOITO', 'I', 18) MATCHING (COD_GRP)",
                 "UPDATE OR INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (91, 'UN') MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (92, 'CX') MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO TIPO_PRODUTO (CODIGO, DESCRICAO, SERVICO, EFD_TIPO) VALUES (91, 'REVENDA', 'N',"
                 " '00') MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO CFOP (COD_CFO, NOME_CFO) VALUES (1102, 'COMPRA PARA COMERCIALIZACAO')"
                 " MATCHING (COD_CFO)",
                 "UPDATE OR INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_BARRA_PRO, COD_NCM, ICMS_CF_EST, CST_CF_EST,"
                 " CFOP_VENDAS_CF_EST, CODIGO_UNIDADE_SAIDA, CODIGO_UNIDADE_ENTRADA, CODIGO_TIPO, CST_IPI, CST_PIS,"
                 " CST_COFINS) VALUES (12, 'ARROZ 5KG', '7891000000011', '10063021', 91, '00', 5102, 91, 92, 91, '49',"
                 " '50', '50') MATCHING (COD_PRO)",
                 "UPDATE OR INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_BARRA_PRO, COD_NCM, ICMS_CF_EST, CST_CF_EST,"
                 " CFOP_VENDAS_CF_EST, CODIGO_UNIDADE_SAIDA, CODIGO_UNIDADE_ENTRADA, CODIGO_TIPO, CST_IPI, CST_PIS,"
                 " CST_COFINS) VALUES (123456789, 'FEIJAO 1KG', '7891000000028', '07133319', 91, '00', 5102, 91, 92,"
                 " 91, '49', '50', '50') MATCHING (COD_PRO)",
                 "UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, CNPJ_CLI, INSC_ESTADUAL, CODIGO_IBGE, ENDRES_CLI,"
                 " NUMRES_CLI, BAIRES_CLI) VALUES (7, 'CLIENTE SETE LTDA', '11.444.777/0001-61', '111.222.333.444',"
                 " 3550308, 'RUA C', '7', 'BELA VISTA') MATCHING (COD_CLI)",
                 "UPDATE OR INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR, CNPJ_FOR, INSC_FOR, CODIGO_IBGE, END_FOR,"
                 " NUM_FOR, BAI_FOR) VALUES (7, 'FORNECEDOR SETE SA', '04.252.011/0001-10', '110.042.490.114', 3550308,"
                 " 'AV D', '700', 'LAPA') MATCHING (COD_FOR)",
                 // NFC-e: 95.00 after a 5.00 discount; a cancelled one.
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, DATA_HORA_INS, TOTAL_VEN, DESCONTO_VEN,"
                 " CANCELADA_VEN, OFFLINE, NFCE_NUM, NFCE_SERIE, CHAVE_NFCE, COD_CLI, CODIFICACAO_FISCAL) VALUES"
                 " (9001, 12, 1, '2024-02-05', '2024-02-05 10:00:00', 95.00, 5.00, 0, 0, 101, 1,"
                 " 'NFe35240211222333000181650010000001011000001012', NULL, '65')",
                 "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO) VALUES"
                 " (9001, 1, 12, 4, 25.00, 0, 0)",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, DATA_HORA_INS, TOTAL_VEN, DESCONTO_VEN,"
                 " CANCELADA_VEN, OFFLINE, NFCE_NUM, NFCE_SERIE, CHAVE_NFCE, CODIFICACAO_FISCAL) VALUES"
                 " (9002, 12, 1, '2024-02-06', '2024-02-06 11:00:00', 50.00, 0, 1, 0, 102, 1,"
                 " '35240211222333000181650010000001021000001020', '65')",
                 "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO) VALUES"
                 " (9002, 1, 12, 2, 25.00, 0, 0)",
                 // A coupon of the fiscal printer on the map's day.
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, TOTAL_VEN, DESCONTO_VEN, CANCELADA_VEN,"
                 " CUPOM_FISCAL_VEN, CODIFICACAO_FISCAL) VALUES (9003, 12, 3, '2024-02-10', 30.00, 0, 0, 555, '2D')",
                 "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO) VALUES"
                 " (9003, 1, 12, 3, 10.00, 0, 0)",
                 // The invoice, its items and three receivables.
                 "INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, COD_CLI, NUMERO_NOTA_NF, SERIE_NOTA, DATA_EMISSAO_NF,"
                 " DATA_SAIDA_NF, CANCELADA_NF, CODIFICACAO_FISCAL, TIPO_NOTA_FISCAL, CHAVE_ACESSO_NFE, CHAVE2,"
                 " PROTOCOLO_NFE, VALOR_TOTAL_NF, VALOR_TOTAL_PROD_NF, DESCONTO_NF, FRETE_CONTA_NF,"
                 " BASE_CALCULO_ICMS_NF, VALOR_ICMS_NF, INF_COMPL_NF) VALUES (501, 12, 7, 77, '1', '2024-02-12',"
                 " '2024-02-12', 'N', '55', 1, '35240211222333000181550010000000771000000779', 'X', '135240000000001',"
                 " 300.00, 300.00, 0, '4', 300.00, 54.00, 'PEDIDO 9' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'ENTREGA')",
                 "INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_PRO, CST, COD_CFO, ALIQ, QUANT, UNIT, VALOR_TOTAL,"
                 " BASE_CALCULO, VALOR_ICMS) VALUES (501, 1, 12, '000', 5102, 18, 3, 100, 300.00, 300.00, 54.00)",
                 "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
                 " COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, NUMDOCUMENTO_CTR) VALUES (9001, 1, 12, '2024-02-12', 7,"
                 " '2024-03-12', 100, 1, 1, 1, 'NF 501')",
                 "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
                 " COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, NUMDOCUMENTO_CTR) VALUES (9002, 1, 12, '2024-02-12', 7,"
                 " '2024-04-12', 100, 1, 2, 1, 'NF 501')",
                 "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
                 " COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, NUMDOCUMENTO_CTR) VALUES (9003, 1, 12, '2024-02-12', 7,"
                 " '2024-05-12', 100, 1, 3, 1, 'NF 501')",
                 // The purchase of two items.
                 "INSERT INTO ENTRADAS (COD_ENT, COD_EMP, COD_FOR, DATAEMI_ENT, DATAENT_ENT, CODIFICACAO_FISCAL,"
                 " SERIE_ENT, NUMNF_ENT, CHAVE_NFE, TOTAL_ENT, TOTAL_PRODUTOS, DESC_ENT, BC_ICMS, VL_ICMS) VALUES"
                 " (801, 12, 7, '2024-02-02', '2024-02-03', '55', '1', '4521',"
                 " '35240204252011000110550010000045211000045210', 150.00, 150.00, 0, 150.00, 18.00)",
                 "INSERT INTO ITENS_ENTRADA (COD_ENT, ORDEM, COD_EMP, COD_PRO, QTDUND_ENT, VALOR_TOTAL, VALOR_DESCONTO,"
                 " CST, COD_CFOP, BASE_CALCULO, PERC_ICMS, VALOR_ICMS) VALUES (801, 1, 12, 12, 10, 100.00, 0, '000',"
                 " 1102, 100.00, 12, 12.00)",
                 "INSERT INTO ITENS_ENTRADA (COD_ENT, ORDEM, COD_EMP, COD_PRO, QTDUND_ENT, VALOR_TOTAL, VALOR_DESCONTO,"
                 " CST, COD_CFOP, BASE_CALCULO, PERC_ICMS, VALOR_ICMS) VALUES (801, 2, 12, 123456789, 5, 50.00, 0,"
                 " '000', 1102, 50.00, 12, 6.00)",
                 // The fiscal printer and its summary map.
                 "UPDATE OR INSERT INTO CAIXA (COD_CAI, COD_EMP, R01_MODELO_ECF, R01_NUMERO_SERIE, R01_NUMERO_USUARIO)"
                 " VALUES (3, 12, 'MP-4200 FI', 'BE0512345678', 1) MATCHING (COD_CAI, COD_EMP)",
                 "INSERT INTO MAPA_RESUMO (CODIGO, COD_EMP, CHECKOUT, DATA, CONTADOR_REINICIO_OPERACAO, CONT_REDUCAO,"
                 " COO_FINAL, GT_FINAL, VENDA_BRUTA) VALUES (9001, 12, 3, '2024-02-10', 1, 40, 555, 12345.67, 30.00)",
                 "INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR, INDICE_R03) VALUES (9001, 91, 30.00, '01T1800')",
             })
            Sql(s);
    }
    // Generates February and returns the file's path. The extra statement is committed first and
    // stays in force for later calls. The name holds the company and the first day, 12 and
    // 01022024, so each call returns the same path: read the lines before generating again if both
    // results are needed.
    std::string Gera(const std::string& extra = "") {
        if (!extra.empty()) Sql(extra);
        // Keeps only the latest run's progress in the list.
        progresso_.clear();
        ProgressoSped p;
        p.linha = [this](const std::string& t, int i) { progresso_.push_back({t, i}); };
        // 2024 is a leap year, so the month ends on the 29th. EXPECT_TRUE records a failure but
        // does not stop, and the path is returned even then.
        EXPECT_TRUE(dm_.GeraSped(tdb_.Db(), 12, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), p, Pasta()));
        return (pasta_ / "SPED_Fiscal" / "12SPEDFiscal_01022024.txt").string();
    }
    std::string Pasta() const { return pasta_.string() + "/"; }

    // The published guide's checker over the file (`ConfereSped`).
    static std::pair<int, std::string> ConfereLeiaute(const std::string& arquivo) {
        // The pair is the checker's result code and its text. The tests take 0 as a pass and skip
        // on -2, showing the text in both cases.
        return ConfereSped(arquivo, "--icms");
    }

    // A change that leaves the file without data it needs, its undoing, and
    // the row the error must name first.
    struct Falta {
        const char* sql;
        // Must put back exactly what the change took away, since the following cases and the
        // closing good run use the same database.
        const char* desfaz;
        // Table and key, such as "ENTRADAS 801", compared with the start of the message only, so
        // the message may go on after it.
        const char* linha;
    };
    // Each change stops the run naming its row, with no file left; the same
    // data module then writes the month.
    void ConfereFaltas(const std::vector<Falta>& casos) {
        const std::string arquivo = (pasta_ / "SPED_Fiscal" / "12SPEDFiscal_01022024.txt").string();
        for (const Falta& c : casos) {
            SCOPED_TRACE(c.linha);
            Sql(c.sql);
            ProgressoSped p;
            // Calls the generator directly because the exception is the expected result here. Only
            // EEFDFiscalDados is caught; another type ends the test as an error.
            try {
                dm_.GeraSped(tdb_.Db(), 12, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), p, Pasta());
                // Reached when the generator returns at all, whether with true or false.
                ADD_FAILURE() << "generated";
            } catch (const EEFDFiscalDados& e) {
                // Guards the [0] on the next line. An ASSERT leaves the function by a plain
                // return, so ConfereFaltas has to stay void.
                ASSERT_FALSE(e.Linhas().empty());
                EXPECT_EQ(e.Linhas()[0].rfind(c.linha, 0), 0u) << e.Linhas()[0];
            }
            // Neither the final name nor the ".parcial" one may exist. A good run earlier in the
            // same test could have left the final file here, so call this helper before any Gera.
            EXPECT_FALSE(fs::exists(arquivo));
            EXPECT_FALSE(fs::exists(arquivo + ".parcial"));
            // Undone before the next case, so that each run fails for its own row alone.
            Sql(c.desfaz);
        }
        // Runs on the same dm_ that has just failed once per case: it shows that nothing of those
        // failures stays in the module and that the undoing statements restored the data.
        EXPECT_TRUE(fs::exists(Gera()));
    }

    // Declared before dm_, so it is destroyed after it.
    db::testing::TempDatabase tdb_{false};
    TdmEFDFiscal dm_;
    fs::path pasta_;
    // Text and number of each progress call of the last Gera; the failing runs in ConfereFaltas
    // set no callback and add nothing.
    std::vector<std::pair<std::string, int>> progresso_;
};

}  // namespace backoffice::fiscal::testing

/*
 * Fills a temporary database with plain SQL, builds the February 2024 export request over it, and
 * cuts the written text file back into lines, registers and fields for the assertions. MesPequeno
 * comes first, once per database because its keys are fixed; a test then changes single rows with
 * Sql. The request from Fevereiro, or a form driven by the test, names the output under the same
 * temporary folder. Reading back goes from Linhas to Registro to Campos, each taking what the one
 * before returns.
 */
#pragma once
// A small month of company 12 on a database made from db/ (no demo rows): one NFC-e and one
// fiscal-printer coupon at the same register,
// one invoice to customer 7 (a quantity of 2.5, three receivables), one cancelled
// invoice, one purchase of two items from supplier 7 and one summary map of the
// company's fiscal printer; the company's EFD Contribuições row. Files go to a
// temporary folder and are read back line by line.
#include <backoffice/fiscal/efd_contrib.h>
#include "backoffice/fiscal/tests/checador_sped.h"

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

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

// Has no test framework base of its own, so a test class can inherit it beside another fixture, as
// EfdContribForm does with UiTest.
class EfdContribFixture {
public:
    EfdContribFixture() : tdb(false) {}

    // Commits after each statement, so the row is stored before the next insert and before the
    // code under test reads it. The text runs as given, without parameters: an apostrophe inside a
    // value must already be doubled.
    void Sql(const std::string& sql) {
        platform::db::Query q(tdb.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }

    // A company of the database; `doUsuario`: user 1, the tests' signed-in user, is tied to it.
    void Empresa(int cod, const std::string& razao, const std::string& cnpj, bool doUsuario = true) {
        // Only the code, name and CNPJ vary. Two companies made here share the state registration,
        // city and accountant, so a test that has to tell them apart in the output must look at
        // those three values.
        Sql("INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP, CNPJ_EMP, INSC_EMP, INSCRICAO_MUNICIPAL, EST_EMP, "
            "CODIGO_MUNICIPIO, TIPO_ATIVIDADE_EFD, NOME_CONTADOR, CPF_CONTADOR, CRC_CONTADOR, CEP_CONTADOR, "
            "END_CONTADOR, NUMERO_CONTADOR, BAIRRO_CONTADOR, TEL_CONTADOR, CODIGO_MUNICIPIO_CONTADOR) VALUES (" +
            std::to_string(cod) + ", '" + razao + "', '" + cnpj + "', '110.042.490.114', '1.234-5', 'SP', '3550308', "
            "1, 'CONTADOR DA LOJA', '111.444.777-35', 'SP-123456', '01001-000', 'RUA DO CONTADOR', '10', 'CENTRO', "
            "'1133334444', '3550308')");
        // Fevereiro asks as user 1 too, so the two numbers must stay equal for the request to
        // belong to a user tied to the company.
        if (doUsuario) Sql("INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, " + std::to_string(cod) + ")");
    }

    // Company 12 and its month; supplier and customer 7.
    void MesPequeno() {
        // Later rows carry COD_EMP 12, so a change of this code has to be made in each of them and
        // in the default of Fevereiro.
        Empresa(12, "LOJA DOZE LTDA", "11.222.333/0001-81");
        // The settings window test deletes this row to start without one, then enters the same
        // four values, 3, 1, 0 and 1, by hand.
        Sql("INSERT INTO EFD_PISCOFINS (COD_EMP, VERSAO, REGIME_APURACAO, METODO, TIPO_CONT) VALUES (12, 3, 1, 0, 1)");
        // A natural person: CNPJ_CLI holds an 11-digit CPF and FJ_CLI is 'F'. The failed-run test
        // empties CNPJ_CLI, and the error it expects quotes this code and name.
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI, INSC_ESTADUAL, CODIGO_IBGE, ENDRES_CLI, "
            "NUMRES_CLI, BAIRES_CLI) VALUES (7, 'CLIENTE SETE', 'F', '111.444.777-35', '', 3550308, 'RUA SETE', "
            "'7', 'BAIRRO')");
        // Has the same code 7 as the customer but lives in another table, so a participant looked
        // up by number alone would be ambiguous.
        Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR, FJ_FOR, CNPJ_FOR, INSC_FOR, CODIGO_IBGE, END_FOR, NUM_FOR, "
            "BAI_FOR) VALUES (7, 'FORNECEDOR SETE', 'J', '11.444.777/0001-61', '110.042.490.114', 3550308, "
            "'AV FORNECEDOR', '700', 'INDUSTRIAL')");
        Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (1, 'T18', 'N', 18)");
        Sql("INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN')");
        Sql("INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (2, 'CX')");
        Sql("INSERT INTO TIPO_PRODUTO (CODIGO, DESCRICAO, SERVICO, EFD_TIPO) VALUES (1, 'REVENDA', 'N', '00')");
        // Every sale, invoice and purchase item below points to this one product. It leaves in
        // unit 1 (UN) and enters in unit 2 (CX), so the two directions can be told apart. The form
        // test expects its code as 000001 in register 0200.
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_BARRA_PRO, COD_NCM, ICMS_CF_EST, CODIGO_UNIDADE_SAIDA, "
            "CODIGO_UNIDADE_ENTRADA, CODIGO_TIPO, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA_PIS, ALIQUOTA_COFINS, "
            "CSOSN) VALUES (1, 'CAFE TORRADO 500G', '7891234567895', '09012100', 1, 1, 2, 1, '01', '01', '49', "
            "1.65, 7.6, '102')");
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, USA_CSOSN) VALUES (5102, 'VENDA', 'N')");
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, USA_CSOSN) VALUES (1102, 'COMPRA', 'N')");
        // The NFC-e at the fiscal printer's register, and its summary map.
        Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, R01_MODELO_ECF, R01_NUMERO_SERIE, R01_NUMERO_USUARIO) VALUES "
            "(1, 12, 'MP-4200', 'BE0109', 1)");
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, TOTAL_VEN, DESCONTO_VEN, CANCELADA_VEN, "
            "CODIFICACAO_FISCAL, NFCE_NUM, NFCE_SERIE, CHAVE_NFCE) VALUES (1, 12, 1, '2024-02-05', 95, 0, 0, '65', "
            "10, 1, '35240211222333000181650010000000101000000108')");
        // 5 x 20 less the item's discount of 5 gives 95, the TOTAL_VEN above. The discount sits on
        // the item, while DESCONTO_VEN stays 0.
        Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO) VALUES "
            "(1, 1, 1, 12, 5, 20, 5, 0)");
        // A coupon of the fiscal printer the same day: the map's only sale.
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, TOTAL_VEN, DESCONTO_VEN, CANCELADA_VEN, "
            "CODIFICACAO_FISCAL, CUPOM_FISCAL_VEN) VALUES (2, 12, 1, '2024-02-05', 30, 0, 0, '2D', 99)");
        Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO) VALUES "
            "(2, 1, 1, 12, 3, 10, 0, 0)");
        // VENDA_BRUTA 30 is the coupon's 3 x 10. The NFC-e of 95 has the same day and register but
        // is not part of it, so a change to the coupon must be repeated here.
        Sql("INSERT INTO MAPA_RESUMO (CODIGO, CHECKOUT, DATA, COO_FINAL, GT_FINAL, CONT_REDUCAO, "
            "CONTADOR_REINICIO_OPERACAO, COD_EMP, VENDA_BRUTA) VALUES (1, 1, '2024-02-05', 100, 1000, 3, 1, 12, 30)");
        // The invoice to customer 7 with a decimal quantity, three receivables.
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, TIPO_NOTA_FISCAL, NUMERO_NOTA_NF, SERIE_NOTA, "
            "CODIFICACAO_FISCAL, COD_CLI, DATA_EMISSAO_NF, FRETE_CONTA_NF, BASE_CALCULO_ICMS_NF, VALOR_ICMS_NF, "
            "VALOR_TOTAL_PROD_NF, VALOR_TOTAL_NF, DESCONTO_NF, VALOR_PIS, VALOR_COFINS, CANCELADA_NF, "
            "CHAVE_ACESSO_NFE, CHAVE2, PROTOCOLO_NFE) VALUES (1, 12, 1, 55, '1', '55', 7, '2024-02-10', '4', 50, 9, "
            "50, 50, 0, 0.83, 3.80, 'N', '35240211222333000181550010000000551000000552', 'X', '135')");
        // The amounts agree with the invoice row: 50 x 18% = 9 of ICMS, 50 x 1.65% = 0.825 rounded
        // to 0.83 of PIS, and 50 x 7.6% = 3.80 of COFINS.
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_CFO, CST, UNIDADE, QUANT, "
            "DESCONTO, ALIQ, VALOR_TOTAL, BASE_CALCULO, VALOR_ICMS, CST_IPI, CST_PIS, CST_COFINS, ALIQ_PIS, "
            "BC_PIS, VALOR_PIS, ALIQ_COFINS, BC_COFINS, VALOR_COFINS) VALUES (1, 1, 12, 1, 5102, '000', 'UN', "
            "2.5, 0, 18, 50, 50, 9, '53', '01', '01', 1.65, 50, 0.83, 7.6, 50, 3.80)");
        // The counter gives the key, the instalment number and the last digit of the due date, 11
        // to 13 March, so it must stay a single digit. The three add up to 49.98, not to the
        // invoice's 50.
        for (int p = 1; p <= 3; ++p)
            Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, "
                "VALOR_CTR, COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, NUMDOCUMENTO_CTR) VALUES (" +
                std::to_string(p) + ", 1, 12, '2024-02-10', 7, '2024-03-1" + std::to_string(p) +
                "', 16.66, 1, " + std::to_string(p) + ", 1, 'NF 1')");
        // The invoice cancelled at SEFAZ, still CANCELADA_NF 'N'.
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, TIPO_NOTA_FISCAL, NUMERO_NOTA_NF, SERIE_NOTA, "
            "CODIFICACAO_FISCAL, COD_CLI, DATA_EMISSAO_NF, VALOR_TOTAL_NF, CANCELADA_NF, STATUS_CANCELADO, "
            "CHAVE_ACESSO_NFE) VALUES (2, 12, 1, 56, '1', '55', 7, '2024-02-11', 30, 'N', 'S', "
            "'35240211222333000181550010000000561000000563')");
        // The cancelled invoice still has an item worth 30, so its amounts are there to be picked
        // up by code that overlooks STATUS_CANCELADO.
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_CFO, CST, UNIDADE, QUANT, "
            "VALOR_TOTAL) VALUES (2, 1, 12, 1, 5102, '000', 'UN', 1, 30)");
        // The purchase of two items from supplier 7.
        Sql("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, DATAEMI_ENT, DATAENT_ENT, COD_FOR, TOTAL_ENT, TOTAL_PRODUTOS, "
            "DESC_ENT, FRETE_ENT, ACRES_ENT, NUMNF_ENT, SERIE_ENT, CODIFICACAO_FISCAL, CHAVE_NFE, BC_ICMS, VL_ICMS, "
            "VL_IPI, VL_SEG, BASE_SUB_TRIB, VALOR_ICMS_SUB, VALOR_PIS, VALOR_COFINS) VALUES (1, 12, '2024-02-01', "
            "'2024-02-02', 7, 120, 120, 0, 0, 0, '123', '1', '55', '3524.0211.4447.7700.0161.5500.1000.0001.2310.0000.1230', "
            "120, 21.6, 0, 0, 0, 0, 1.98, 9.12)");
        // The two items add up to the purchase row: 100 + 20 = 120, ICMS 18 + 3.60 = 21.60, PIS
        // 1.65 + 0.33 = 1.98, COFINS 7.60 + 1.52 = 9.12. Change an item and its totals together.
        Sql("INSERT INTO ITENS_ENTRADA (COD_ENT, COD_EMP, ORDEM, COD_PRO, QTDUND_ENT, VALOR_TOTAL, VALOR_DESCONTO, "
            "COD_CFOP, COD_GRP, CST, PERC_ICMS, BASE_CALCULO, VALOR_ICMS, ALIQ_PIS, VALOR_PIS, ALIQ_COFINS, "
            "VALOR_COFINS) VALUES (1, 12, 1, 1, 2, 100, 0, 1102, 1, '000', 18, 100, 18, 1.65, 1.65, 7.6, 7.60)");
        Sql("INSERT INTO ITENS_ENTRADA (COD_ENT, COD_EMP, ORDEM, COD_PRO, QTDUND_ENT, VALOR_TOTAL, VALOR_DESCONTO, "
            "COD_CFOP, COD_GRP, CST, PERC_ICMS, BASE_CALCULO, VALOR_ICMS, ALIQ_PIS, VALOR_PIS, ALIQ_COFINS, "
            "VALOR_COFINS) VALUES (1, 12, 2, 1, 0.5, 20, 0, 1102, 1, '000', 18, 20, 3.60, 1.65, 0.33, 7.6, 1.52)");
    }

    // The last day is the 29th, as 2024 is a leap year. The folder is only named here, not
    // created.
    EfdContribPedido Fevereiro(int codEmp = 12, bool matrizFilial = false) const {
        EfdContribPedido p;
        p.dataIni = platform::sys::EncodeDate(2024, 2, 1);
        p.dataFim = platform::sys::EncodeDate(2024, 2, 29);
        p.codEmp = codEmp;
        p.matrizFilial = matrizFilial;
        p.codUsu = 1;
        p.pasta = pasta.Path() + "SPEDPisCofins/";
        p.arquivo = ArquivoEfdContrib(p.dataIni);
        return p;
    }

    // Splits on CR LF only, so a lone line feed stays inside its line. A file that can't be opened
    // gives an empty list, not an error.
    static std::vector<std::string> Linhas(const std::string& arquivo) {
        std::ifstream in(arquivo, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::vector<std::string> out;
        std::string s = ss.str();
        // A last line without CR LF is kept, and a final CR LF adds no empty line. For
        // "|A|\r\n|B|" the first cut is at 3, the next line starts at 5 and ends at the text's
        // size, 8.
        for (std::size_t i = 0; i < s.size();) {
            std::size_t f = s.find("\r\n", i);
            if (f == std::string::npos) f = s.size();
            out.push_back(s.substr(i, f - i));
            i = f + 2;
        }
        return out;
    }
    // The lines of one register.
    static std::vector<std::string> Registro(const std::vector<std::string>& linhas, const std::string& reg) {
        std::vector<std::string> out;
        // The bar on both sides makes the match exact: asking for "C10" does not return C100
        // lines. File order is kept.
        for (const auto& l : linhas)
            if (l.rfind("|" + reg + "|", 0) == 0) out.push_back(l);
        return out;
    }
    // Expects a line that begins and ends with a bar. "|0200|000001||" gives "0200", "000001" and
    // "": index 0 is the register's name, empty fields keep their place, and the closing bar adds
    // none.
    static std::vector<std::string> Campos(const std::string& linha) {
        std::vector<std::string> c;
        std::size_t i = 1;
        while (i < linha.size()) {
            std::size_t f = linha.find('|', i);
            c.push_back(linha.substr(i, f - i));
            i = f + 1;
        }
        return c;
    }

    // The published guide's checker over the file (`ConfereSped`).
    static std::pair<int, std::string> Confere(const std::string& arquivo) {
        return ConfereSped(arquivo, "--contribuicoes");
    }

    // The framework makes a new fixture object for each test, so rows and files from one test do
    // not reach the next.
    db::testing::TempDatabase tdb;
    platform::sys::TempFolder pasta{"efdcontrib"};
};

}  // namespace backoffice::fiscal::testing

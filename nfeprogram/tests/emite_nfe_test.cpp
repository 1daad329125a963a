// The NF-e of an invoice row: the rules as tables, and the documents of
// seeded invoices signed and checked against the official NF-e 4.00 schema
// and against golden files.
#include <nfeprogram/dm.h>
#include <nfeprogram/emite_nfe.h>
#include <nfeprogram/nfe_config.h>

#include <db/testing/temp_database.h>
#include <fiscal/nfe/nfeschema.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <platform/cert/stored_secret.h>
#include <platform/cert/tests/testpki.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include "nfeprogram/tests/golden.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
namespace sys = platform::sys;
namespace pdb = platform::db;
namespace dfe = ::fiscal::dfe;
using nfeprogram::Currency;

// The code is the series, the number and one check digit run together: 1 and 123 give 1123, then
// 1. The digits agree with modulo 11 weighted 2, 3, 4... from the right: 3*2 + 2*3 + 1*4 + 1*5 =
// 21, remainder 10, 11 - 10 = 1.
TEST(RegrasNFe, NumericCodeIsSeriesNumberAndItsCheckDigit) {
    EXPECT_EQ(nfeprogram::CodigoNumericoNFe(1, 123), 11231);
    EXPECT_EQ(nfeprogram::CodigoNumericoNFe(1, 1), 116);
    EXPECT_EQ(nfeprogram::CodigoNumericoNFe(2, 999999), 29999995);
    // Series 10 with a six-digit number would need nine digits with the check digit, while cNF
    // holds eight, so the function throws rather than cut the value.
    EXPECT_THROW(nfeprogram::CodigoNumericoNFe(10, 999999), std::out_of_range);
}

// The percentage climbs 40, 60, 80, 100 and stays at 100 from 2019 on. 2015 and 2026 check the two
// open ends, years below and above the steps of the table.
TEST(RegrasNFe, DestinationShareByYear) {
    for (auto [ano, perc] : {std::pair{2015, 40}, {2016, 40}, {2017, 60}, {2018, 80}, {2019, 100}, {2026, 100}})
        EXPECT_EQ(nfeprogram::PercDestinoDoAno(ano), Currency(perc)) << ano;
}

// A short code is padded on the left to twelve digits before its check digit is worked out: 123
// becomes 000000000123, whose weighted sum is 3 + 2 + 9 = 14, so the digit is 6. A blank code
// stays empty and does not turn into a row of zeros.
TEST(RegrasNFe, BarCodeBecomesAnEan13) {
    struct Caso {
        const char *codigo, *ean;
    } casos[] = {
        {"7896006711117", "7896006711117"},  // valid: as it is
        {"789600671111", "7896006711117"},   // twelve digits: its check digit appended
        {"7896006711118", "7896006711118"},  // thirteen, wrong digit: the first 13 of code + digit
        {"123", "0000000001236"},
        {"  ", ""},
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(nfeprogram::CEANDoProduto(c.codigo), c.ean) << c.codigo;
}

// The separator is a semicolon. A piece holding a semicolon or a quote is wrapped in quotes with
// its inner quotes doubled, and an empty last piece still leaves its separator behind.
TEST(RegrasNFe, TextsJoinedWithQuotingWhereNeeded) {
    EXPECT_EQ(nfeprogram::JuntaTextos({"Valor Aproximado", ""}), "Valor Aproximado;");
    EXPECT_EQ(nfeprogram::JuntaTextos({"a;b", "diz \"oi\"", "c"}), "\"a;b\";\"diz \"\"oi\"\"\";c");
    // The comma is read as the decimal mark, and the output puts in the thousands dot and pads to
    // two places.
    EXPECT_EQ(nfeprogram::Moeda(Currency::FromString("1234,5")), "R$ 1.234,50");
}

// Three things decide the outcome: the registration text, whether the sale is interstate and the
// caller's final-consumer flag. A non-contributor comes out as a final consumer, and a flag the
// caller already set stays set even for a contributor.
TEST(RegrasNFe, RecipientRegistrationAndFinalConsumer) {
    struct Caso {
        const char *pessoa, *ie;
        bool interestadual, final;
        dfe::TindIEDest ind;
        const char* ieEsperada;
        bool finalEsperado;
    } casos[] = {
        {"F", "", false, false, dfe::inNaoContribuinte, "", true},
        {"F", "1234567", false, false, dfe::inContribuinte, "1234567", false},  // DOC_CLI filled: a contributor
        {"J", "ISENTO", false, false, dfe::inIsento, "", false},
        {"J", "", false, false, dfe::inNaoContribuinte, "", true},  // a company without registration buys as a final consumer
        {"J", "110042490114", false, false, dfe::inContribuinte, "110042490114", false},
        {"J", "ISENTO", true, false, dfe::inNaoContribuinte, "", true},  // interstate without IE
        {"J", "81234567", true, false, dfe::inContribuinte, "81234567", false},
        // "ISENTO" is no registration: exempt, without IE, whoever the person.
        {"F", "ISENTO", false, false, dfe::inIsento, "", false},
        {"F", "isento", false, false, dfe::inIsento, "", false},
        {"J", " ISENTO ", false, false, dfe::inIsento, "", false},
        {"F", "", false, true, dfe::inNaoContribuinte, "", true},
        {"J", "110042490114", false, true, dfe::inContribuinte, "110042490114", true},  // the caller's indFinal kept
    };
    for (const auto& c : casos) {
        // The person type is not handed to the rule. It only labels a failing case, so the F and J
        // rows show that the same registration gives the same answer for both.
        const auto r = nfeprogram::InscricaoDoDestinatario(c.ie, c.interestadual, c.final);
        EXPECT_EQ(r.indIEDest, c.ind) << c.pessoa << " " << c.ie;
        EXPECT_EQ(r.IE, c.ieEsperada) << c.pessoa << " " << c.ie;
        EXPECT_EQ(r.consumidorFinal, c.finalEsperado) << c.pessoa << " " << c.ie;
    }
}

// One due date after today puts the whole note on term, and then the instalments due today count
// too: today and today + 30 make two duplicates. A single instalment due today or earlier is cash,
// with an invoice group and no duplicates.
TEST(RegrasNFe, InstalmentsDecideTermOrCash) {
    const sys::TDateTime hoje = sys::EncodeDate(2026, 5, 10);
    struct Caso {
        std::vector<sys::TDateTime> vencimentos;
        bool prazo, fatura;
        std::size_t dups;
    } casos[] = {
        {{}, false, true, 0},
        {{hoje}, false, true, 0},
        {{hoje - 3}, false, true, 0},
        {{hoje + 1}, true, false, 1},
        {{hoje, hoje + 30}, true, false, 2},
    };
    for (const auto& c : casos) {
        const auto r = nfeprogram::CobrancaDasParcelas(c.vencimentos, hoje);
        EXPECT_EQ(r.aPrazo, c.prazo) << c.vencimentos.size();
        EXPECT_EQ(r.fatura, c.fatura) << c.vencimentos.size();
        EXPECT_EQ(r.duplicatas, c.dups) << c.vencimentos.size();
    }
}

// ---- Documents of seeded invoices

struct Nota {
    // Serves as the parameterised test's name and as the golden file's name, so it must be unique
    // and hold only letters, digits and underscores.
    const char* nome;
    int tipo;            // TIPO_NOTA_FISCAL
    int cliente;         // COD_CLI
    // The operation code also picks the tax regime, through USA_CSOSN in the CFOP rows that SetUp
    // writes: 5101 is the one marked 'S', and its case expects CRT 1.
    int cfop, produto;
    // Three digits, origin first and then the two of the tax situation: "010" comes out as origin
    // 0 in the ICMS10 group.
    const char* cst;
    // "S" makes Semeia fill the substitution base and value and raise the note's total from 100 to
    // 106.
    const char* st;      // SUB_TRIBUTARIA
    // Semeia splits 100.00 among these dates. An empty list writes no instalment row.
    std::vector<const char*> vencimentos;  // FATURAS_NOTAS_FISCAIS, "yyyy-mm-dd"
    // Searched as plain text in the unmasked XML, so tags, decimals and spacing must match
    // exactly. Times and signature values do not belong here, as they change from run to run.
    std::vector<const char*> esperados;    // pieces the document holds
    // The ECF is kept as text and the COO as a number; the document pads them to three and six
    // digits, so {"12", 345} becomes 012 and 000345.
    std::vector<std::pair<const char*, int>> cupons = {};  // NOTA_FISCAL_REF coupons: ECF, COO (no key)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Nota.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Nota& n, std::ostream* os) { *os << n.nome; }

// An amount in cents as SQL text ("33.33").
std::string Centavos(int c) {
    // Works in whole cents to keep floating point out of the SQL: 3333 gives 33.33 and 5 gives
    // 0.05. The amount must not be negative, or the remainder would bring a second minus sign.
    char b[32];
    std::snprintf(b, sizeof b, "%d.%02d", c / 100, c % 100);
    return b;
}

// A 44-digit access key in the layout of the standard: state 35, year and month 2605, the issuer's
// CNPJ, model 55, series 001, number 7, then the emission form, the numeric code and the check
// digit. The reversal case's text names the same note 7.
const char* kChaveRef = "35260511222333000181550010000000071000000077";

// The first row doubles as the ordinary invoice of the later fixtures, which take kNotas[0], so a
// new case goes after it. Expected amounts follow from the seeds: in st_com_fcp, 2 % of 100 is
// 2.00, and 2 % of the substitution base 120 less that 2.00 leaves 0.40. The due dates in 2020 and
// 2099 keep one case in the past and the other in the future for a long time to come.
const Nota kNotas[] = {
    {"mesmo_estado_normal", 1, 901, 5102, 9001, "000", "N", {"2020-01-10"},
     {"<natOp>VENDA MERC</natOp>", "<CRT>3</CRT>", "<idDest>1</idDest>", "<cNF>00011231</cNF>", "<indIEDest>1</indIEDest>",
      "<ICMS00><orig>0</orig><CST>00</CST><modBC>2</modBC>", "<fat><nFat>123</nFat>", "<tPag>01</tPag>",
      "<infCpl>Valor Aproximado dos Tributos: R$ 3,00 ( Fonte: IBPT );PEDIDO 12</infCpl>"}},
    {"outro_estado_normal_parcelas", 1, 902, 6102, 9001, "000", "N", {"2026-02-10", "2026-03-10", "2026-04-10"},
     {"<idDest>2</idDest>", "<indFinal>1</indFinal>", "<indIEDest>9</indIEDest>", "<ICMSUFDest>",
      "<pICMSInterPart>100.0000</pICMSInterPart>", "<vICMSUFDest>8.00</vICMSUFDest>", "<nDup>001</nDup>", "<nDup>002</nDup>", "<nDup>003</nDup>",
      "<tPag>05</tPag>"}},
    {"simples_uma_parcela_futura", 1, 901, 5101, 9002, "000", "N", {"2099-01-10"},
     {"<CRT>1</CRT>", "<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN>", "<nDup>001</nDup><dVenc>2099-01-10</dVenc>"}},
    {"st_com_fcp", 1, 901, 5403, 9003, "010", "S", {},
     {"<ICMS10>", "<pFCP>2.0000</pFCP>", "<vFCP>2.00</vFCP>", "<vFCPST>0.40</vFCPST>",
      "BASE CALC. FCP: R$ 100,00 % 2,00 = R$ 2,00", "TOTAL FCPST: R$ 0,40"}},
    {"devolucao", 3, 901, 5202, 9001, "000", "N", {}, {"<finNFe>4</finNFe>", "<refNFe>", "<tPag>90</tPag>",
                                                       "NF referenciada: 3526"}},
    {"estorno", 6, 901, 5102, 9001, "000", "N", {}, {"<refNFe>35260511222333000181550010000000071000000077</refNFe>",
                                                     "<infAdFisco>NF Referenciada : ESTORNO DA NOTA 7</infAdFisco>"}},
    {"cupom_referenciado", 1, 901, 5102, 9001, "000", "N", {},
     {"<NFref><refECF><mod>2D</mod><nECF>012</nECF><nCOO>000345</nCOO></refECF></NFref>"
      "<NFref><refECF><mod>2D</mod><nECF>001</nECF><nCOO>999999</nCOO></refECF></NFref>"},
     {{"12", 345}, {"1", 999999}}},
};

// Gives each test its own database and folders, with company 1 set up to sign. The usual path is
// Semeia, which writes invoice 77, then Assinado, which runs the program's own set-up on it and
// returns the signed XML. Later fixtures build on it to send the note and its letters.
class Documento : public ::testing::TestWithParam<Nota> {
protected:
    void SetUp() override {
        // Looked up before anything else: without the official schemas the test is skipped, not
        // failed. GoogleTest still runs TearDown after a skip, which is harmless because unsetting
        // a variable that was never set does nothing.
        schemas_ = ::fiscal::nfe::testing::NewestSchemaFolder();
        if (schemas_.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
        ::setenv("MV_DATA", dados_.Path().c_str(), 1);
        ::setenv("MV_SECRETS_KEY", (pasta_.Path() + "segredos.key").c_str(), 1);
        // The program is started on this folder and reads this file to find its database, so
        // CaminhoBanco must point at the same temporary database that Sql writes to.
        auto ini = sys::TIniFile(pasta_.File("dovuzazodav.ini"));
        ini.WriteString("ConfiguracaoLocal", "CaminhoBanco", tdb_.Path());
        ini.WriteString("ConfiguracaoLocal", "Caixa", "1");
        ini.WriteString("RESPONSAVEL_TECNICO_PADRAO", "CNPJ", "11.222.333/0001-81");
        ini.WriteString("RESPONSAVEL_TECNICO_PADRAO", "NOME_CONTATO", "SUPORTE");
        ini.WriteString("RESPONSAVEL_TECNICO_PADRAO", "EMAIL_CONTATO", "suporte@example.com.br");
        ini.WriteString("RESPONSAVEL_TECNICO_PADRAO", "TELEFONE_CONTATO", "(11) 3333-4444");
        const auto& pki = platform::cert::testing::TestPki::shared();
        fs::create_directories(pasta_.Path() + "Certificados");
        // The store is a folder of files; the serial number written to PARAMETROS below tells the
        // program which certificate in it to use.
        fs::copy_file(pki.company.p12, pasta_.Path() + "Certificados/empresa.pfx");
        // The password is stored sealed, under a context naming the column and company 1. The
        // context must match the row the value is written to, so a change of company here means
        // changing both. The key file's variable is set earlier in this method, ahead of the
        // sealing.
        const std::string senha = platform::cert::sealStored(
            pki.password, platform::cert::storedContext("PARAMETROS.SENHA_CERTIFICADO", 1));
        // Emission form 1 is the ordinary one. The contingency test changes it to 2 and then finds
        // tpEmis 2 in the document.
        Sql("UPDATE PARAMETROS SET FORMA_EMISSAO_DANFE = 1, AMBIENTE_DANFE = 'H', TIPO_IMPRESSAO_DANFE = 'R', "
            "NUMERO_SERIE_CERTIFICADO = '" + pki.company.serial + "', SENHA_CERTIFICADO = '" + senha +
            "' WHERE COD_EMP = 1");
        // MATCHING updates a code the fresh database may already hold and inserts it otherwise, so
        // the names and regime flags are these in either case. 5101 alone uses CSOSN.
        for (const char* c : {"(5102, 'VENDA MERC', 'N')", "(6102, 'VENDA FORA', 'N')", "(5101, 'VENDA SIMPLES', 'S')",
                              "(5403, 'VENDA ST', 'N')", "(5202, 'DEVOLUCAO', 'N')"})
            Sql(std::string("UPDATE OR INSERT INTO CFOP (COD_CFO, NOME_CFO, USA_CSOSN) VALUES ") + c +
                " MATCHING (COD_CFO)");
        // These two rates carry the interstate case: 12 % from SP to RJ here and 20 % inside RJ
        // below. On a base of 100 the difference is the 8.00 expected in vICMSUFDest.
        Sql("UPDATE OR INSERT INTO ICMS_INTER (UF_ORI, UF_DEST, ALIQ) VALUES ('SP', 'RJ', 12) MATCHING (UF_ORI, UF_DEST)");
        Sql("UPDATE OR INSERT INTO ICMS_INTER (UF_ORI, UF_DEST, ALIQ) VALUES ('RJ', 'RJ', 20) MATCHING (UF_ORI, UF_DEST)");
        // Customer 901 is a company in the issuer's own state with a state registration, so its
        // documents show idDest 1 and indIEDest 1.
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI, INSC_ESTADUAL, ENDRES_CLI, NUMRES_CLI, "
            "BAIRES_CLI, CIDRES_CLI, ESTRES_CLI, CEPRES_CLI, TELRES_CLI, CODIGO_IBGE) VALUES (901, 'CLIENTE COMPRADOR "
            "SA', 'J', '33.000.167/0001-01', '110.042.490.114', 'AVENIDA BRASIL', '2000', 'JARDIM', 'SAO PAULO', 'SP', "
            "'01310-100', '(11)4444-5555', 3550308)");
        // Customer 902 is a person in another state with no registration. That makes the sale
        // interstate to a non-contributor, which brings in idDest 2, indIEDest 9, indFinal 1 and
        // the ICMSUFDest group.
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI, ENDRES_CLI, NUMRES_CLI, BAIRES_CLI, CIDRES_CLI, "
            "ESTRES_CLI, CEPRES_CLI, CODIGO_IBGE) VALUES (902, 'MARIA CONSUMIDORA', 'F', '123.456.789-09', 'RUA DO "
            "CATETE', '10', 'CATETE', 'RIO DE JANEIRO', 'RJ', '22220-000', 3304557)");
        // The 3 in ALIQ_IBPT_NAC is the source of the R$ 3,00 of approximate taxes that the first
        // case expects on goods of 100.
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, COD_NCM, CODIGO_BARRA_PRO, CST_PIS, CST_COFINS, "
            "CST_IPI, CSOSN, FCP, ALIQ_IBPT_NAC) VALUES (9001, 'CERVEJA LATA', 'CERVEJA LATA 350ML', '22030000', "
            "'7896006711117', '01', '01', '53', '102', 0, 3)");
        // No barcode and no approximate tax rate: this product takes the document through the
        // empty branches of both.
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, COD_NCM, CODIGO_BARRA_PRO, CST_PIS, CST_COFINS, "
            "CST_IPI, CSOSN, FCP, ALIQ_IBPT_NAC) VALUES (9002, 'COPO', 'COPO DE VIDRO', '70133700', '', '49', '49', "
            "'53', '102', 0, 0)");
        // The barcode has twelve digits, so the document has to complete it, and FCP 2 is the rate
        // behind the pFCP and vFCP of the substitution case.
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, COD_NCM, CODIGO_BARRA_PRO, CEST, CST_PIS, CST_COFINS, "
            "CST_IPI, CSOSN, FCP, ALIQ_IBPT_NAC) VALUES (9003, 'REFRIGERANTE', 'REFRIGERANTE 2L', '22021000', "
            "'789600671111', '0300700', '01', '01', '53', '102', 2, 0)");
        // Carrier 901 is named by the seeded invoice and by the notes that NotaAVista makes.
        Sql("INSERT INTO TRANSPORTADORA (COD_TRA, NOME_TRA, END_TRA, CID_TRA, EST_TRA, CNPJ_TRA, INSC_TRA, PLACA_TRA, "
            "UF_PLACA_TRA) VALUES (901, 'TRANSPORTES RAPIDO', 'RUA A, 1', 'SAO PAULO', 'SP', '33.000.167/0001-01', "
            "'110.042.490.114', 'ABC-1D23', 'SP')");
    }
    void TearDown() override {
        ::unsetenv("MV_DATA");
        ::unsetenv("MV_SECRETS_KEY");
    }
    // Commits straight away because the program opens its own connection to the database and would
    // not see uncommitted rows. When the statement fails, the exception leaves before the commit,
    // which the overlong letter test relies on.
    void Sql(const std::string& sql) {
        pdb::Query q(tdb_.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb_.Db().DefaultTransaction().Commit();
    }
    // Writes one invoice, always code 77 of company 1 and number 123, with one item of 10 x 10.00.
    // Header and item carry the same sums, because the document takes values from both and its
    // totals have to agree.
    void Semeia(const Nota& n) {
        const bool st = std::string(n.st) == "S";
        // Goods of 100 plus the 6 of tax by substitution; with no freight, insurance or expenses,
        // that is the whole total.
        const std::string valor = st ? "106" : "100";
        // The reversal columns are filled whatever the type of note, though only the type 6 case
        // looks for them. The key is stored with the prefix NFe, and the expected refNFe shows
        // that the document must drop it.
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, TIPO_NOTA_FISCAL, NUMERO_NOTA_NF, SERIE_NOTA, CODIFICACAO_FISCAL, "
            "COD_CLI, COD_FOR, COD_TRA, DATA_EMISSAO_NF, DATA_SAIDA_NF, FRETE_CONTA_NF, QUANTIDADE_NF, ESPECIE_NF, "
            "MARCA_NF, NUMERO_NF, PESO_BRUTO_NF, PESO_LIQUIDO_NF, INF_COMPL_NF, BASE_CALCULO_ICMS_NF, VALOR_ICMS_NF, "
            "BASE_SUBST_NF, VALOR_SUBST_NF, VALOR_TOTAL_PROD_NF, VALOR_FRETE_NF, VALOR_SEGURO_NF, OUTRAS_DESPESAS_NF, "
            "VALOR_IPI_NF, VALOR_TOTAL_NF, VALOR_PIS, VALOR_COFINS, TIPO_CLIENTE, CHAVE_NFE_ESTORNO, INFO_ESTORNO) "
            "VALUES (77, 1, " + std::to_string(n.tipo) + ", 123, '1', '55', " + std::to_string(n.cliente) +
            ", 0, 901, '2026-05-10', '2026-05-10', '2', 2, 'CAIXA', 'MV', '1', 12.5, 12, 'PEDIDO 12', 100, 18, " +
            (st ? "120, 6" : "0, 0") + ", 100, 0, 0, 0, 0, " + valor + ", 1.65, 7.6, 'C', 'NFe" + kChaveRef +
            "', 'ESTORNO DA NOTA 7')");
        // The item repeats the header's figures: 18 % of 100 is 18, 1.65 % is 1.65 and 7.6 % is
        // 7.60.
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_CFO, CST, UNIDADE, QUANT, UNIT, "
            "DESCONTO, FRETE, ALIQ, SUB_TRIBUTARIA, BASE_CALCULO, VALOR_ICMS, VR_AGREGADO, BASE_SUBTRIB, "
            "VALOR_SUBTRIB, ALIQ_IPI, BC_PIS, ALIQ_PIS, VALOR_PIS, BC_COFINS, ALIQ_COFINS, VALOR_COFINS) VALUES (77, 1, "
            "1, " + std::to_string(n.produto) + ", " + std::to_string(n.cfop) + ", '" + n.cst + "', 'UN', 10, 10, 0, 0, "
            "18, '" + n.st + "', 100, 18, " + (st ? "40, 120, 6" : "0, 0, 0") +
            ", 0, 100, 1.65, 1.65, 100, 7.6, 7.6)");
        // Numbering begins at 2 on purpose of the check: the document must count its duplicates by
        // position, so rows 2, 3 and 4 come out as nDup 001, 002 and 003.
        int parcela = 2;
        // The 10000 cents are shared by integer division, so three instalments are 33.33 each.
        // With no dates the body never runs and nothing is divided by zero.
        for (const char* v : n.vencimentos)
            Sql("INSERT INTO FATURAS_NOTAS_FISCAIS (COD_NF, PARCELA, VALOR, VENCIMENTO) VALUES (77, " +
                std::to_string(parcela++) + ", " + Centavos(10000 / static_cast<int>(n.vencimentos.size())) + ", '" + v +
                "')");
        // A return needs the note it gives back. Here the key goes in without the NFe prefix,
        // unlike the reversal column.
        if (n.tipo == 3) Sql(std::string("INSERT INTO NOTA_FISCAL_REF (COD_EMP, COD_NF, CHAVE) VALUES (1, 77, '") +
                             kChaveRef + "')");
        // A coupon has no access key, so CHAVE is NULL and the ECF and COO numbers identify it
        // instead.
        for (const auto& [ecf, coo] : n.cupons)
            Sql(std::string("INSERT INTO NOTA_FISCAL_REF (COD_EMP, COD_NF, CHAVE, ECF, COO) VALUES (1, 77, NULL, '") +
                ecf + "', " + std::to_string(coo) + ")");
    }
    // The signed document of invoice 77.
    std::string Assinado() {
        // A new program object per call, so settings and rows changed between two calls are read
        // again. The contingency test depends on this when it calls the method twice.
        nfeprogram::TDM dm(pasta_.Path());
        // Set before the configuration is read, so that a warning raised while connecting is also
        // kept and fails the tests that expect none.
        dm.Aviso = [this](const std::string& m) { avisos_.push_back(m); };
        dm.LeConfiguracaoEConecta();
        dm.sessao.CodUsu = 1;
        EXPECT_TRUE(dm.DefineEmpresa(1));
        dm.AposEntrada();
        // The order matters: the note is first put together from its rows, then turned into XML,
        // then signed. Signing covers the generated text, and nothing is sent at this stage.
        nfeprogram::MontaNFe(dm, 77);
        auto& comp = dm.NFe().OrviNFe1;
        comp.NotasFiscais.GerarNFe();
        comp.NotasFiscais.Assinar();
        return comp.NotasFiscais[0].XMLAssinado();
    }
    // Blanks the values that differ between runs, so the rest can be compared with a stored file:
    // <dhEmi>2026-05-10T...</dhEmi> becomes <dhEmi>*</dhEmi>. The pattern stops at the next "<",
    // so it fits elements that hold text only and cannot run over into a neighbour.
    static std::string Mascara(std::string xml) {
        for (const char* tag : {"dhEmi", "dhSaiEnt", "DigestValue", "SignatureValue", "X509Certificate", "hashCSRT"})
            xml = std::regex_replace(xml, std::regex(std::string("<") + tag + ">[^<]*</" + tag + ">"),
                                     std::string("<") + tag + ">*</" + tag + ">");
        return xml;
    }

    db::testing::TempDatabase tdb_;
    // pasta_ plays the program's own folder, with its settings and certificates; dados_ is given
    // as MV_DATA, and the sent documents and PDFs are later read from under it.
    sys::TempFolder pasta_{"nfe-emite"}, dados_{"nfe-emite-dados"};
    std::string schemas_;
    // Warnings of the signing path. They are gathered over the whole test and not cleared by a
    // second Assinado.
    std::vector<std::string> avisos_;
};

TEST_P(Documento, SeededInvoiceGivesAValidDocument) {
    const Nota& n = GetParam();
    Semeia(n);
    const std::string xml = Assinado();
    // front() is only evaluated when the check fails, which means there is a first element to
    // show.
    EXPECT_TRUE(avisos_.empty()) << avisos_.front();
    const auto valido = ::fiscal::nfe::ValidarSchemaNFe(xml, schemas_);
    EXPECT_TRUE(valido.valid) << n.nome << ": " << valido.message();
    for (const char* e : n.esperados) EXPECT_NE(xml.find(e), std::string::npos) << n.nome << ": " << e;
    // The stored day at the present time on São Paulo's clock, never midnight at the machine's offset.
    std::smatch dh;
    // Checked before masking, since Mascara wipes dhEmi. It is an ASSERT because the next check
    // reads the captured group.
    ASSERT_TRUE(std::regex_search(xml, dh, std::regex("<dhEmi>(2026-05-10T[0-9:]{8})(-03:00)</dhEmi>"))) << n.nome;
    EXPECT_NE(dh.str(1), "2026-05-10T00:00:00");

    const fs::path pasta = nfeprogram::testing::PastaGolden();
    ASSERT_FALSE(pasta.empty()) << "MV_SOURCE_DIR not set";
    // The golden comparison comes last: by then the schema and the expected pieces have already
    // said what is wrong, and a plain difference of text is the least telling failure.
    nfeprogram::testing::ComparaGolden(pasta / (std::string(n.nome) + ".xml"), Mascara(xml), n.nome);
}

// The generator names each instance after its row, so one case can be run alone by name instead of
// by an index that moves when rows are added.
INSTANTIATE_TEST_SUITE_P(Notas, Documento, ::testing::ValuesIn(kNotas), [](const auto& i) { return i.param.nome; });

}  // namespace

namespace {

// Gives plain TEST_F tests a suite of their own apart from the parameterised one. They inherit the
// set-up but have no parameter, so GetParam must not be called in them.
class Emissao : public Documento {};

// The note's other expenses and insurance, typed on the note alone, reach its item and so
// the totals summed from the items: the document declares the note's total.
class OutrasDespesas : public Documento {};

TEST_F(OutrasDespesas, AndInsuranceOfTheNoteInTheItemAndTheTotals) {
    Semeia(kNotas[0]);
    // Only the header changes and the item row keeps its old sums. The new total is 100 + 3 + 2 =
    // 105, which the document can reach only by carrying both charges into the item.
    Sql("UPDATE NOTA_FISCAL SET OUTRAS_DESPESAS_NF = 3, VALOR_SEGURO_NF = 2, VALOR_TOTAL_NF = 105 WHERE COD_NF = 77");
    const std::string xml = Assinado();
    EXPECT_TRUE(avisos_.empty()) << avisos_.front();
    const auto tot = xml.find("<ICMSTot>");
    ASSERT_NE(tot, std::string::npos);
    // Cut down to the totals group, because the item uses the same tag names and would satisfy the
    // search by itself.
    const std::string totais = xml.substr(tot, xml.find("</ICMSTot>") - tot);
    for (const char* t : {"<vSeg>2.00</vSeg>", "<vOutro>3.00</vOutro>", "<vNF>105.00</vNF>"})
        EXPECT_NE(totais.find(t), std::string::npos) << t << " in " << totais;
    // The text before the totals holds the item, so a match here cannot come from ICMSTot.
    const std::string item = xml.substr(0, tot);
    EXPECT_NE(item.find("<vSeg>2.00</vSeg>"), std::string::npos);
    EXPECT_NE(item.find("<vOutro>3.00</vOutro>"), std::string::npos);
    const auto valido = ::fiscal::nfe::ValidarSchemaNFe(xml, schemas_);
    EXPECT_TRUE(valido.valid) << valido.message();
}

TEST_F(Emissao, ContingencyFormsNeedTheirReasonAndTimeFromTheSettings) {
    Semeia(kNotas[0]);
    Sql("UPDATE PARAMETROS SET FORMA_EMISSAO_DANFE = 2 WHERE COD_EMP = 1");
    // The first attempt must stop with an exception that names the missing justification.
    // ADD_FAILURE records a failure without throwing, so it is not swallowed by the catch below.
    try {
        Assinado();
        ADD_FAILURE() << "a contingency document without its reason was built";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("justificativa"), std::string::npos);
    }
    // The same file that SetUp wrote, now with the reason and start of the contingency. The next
    // Assinado builds a new program object and so reads them.
    auto ini = sys::TIniFile(pasta_.File("dovuzazodav.ini"));
    ini.WriteString("NFe", "JUSTIFICATIVA_CONTINGENCIA", "SEFAZ FORA DO AR");
    ini.WriteString("NFe", "DATAHORA_CONTINGENCIA", "10/05/2026 09:30:00");
    const std::string xml = Assinado();
    EXPECT_NE(xml.find("<tpEmis>2</tpEmis>"), std::string::npos);
    EXPECT_NE(xml.find("<xJust>SEFAZ FORA DO AR</xJust>"), std::string::npos);
    // The setting is day first and the document is ISO, so 10/05/2026 has to be read as 10 May.
    // The search ends before the offset.
    EXPECT_NE(xml.find("<dhCont>2026-05-10T09:30:00"), std::string::npos);
}

TEST_F(Emissao, ExpiredCertificateIsWarnedAtEachSetUp) {
    const auto& pki = platform::cert::testing::TestPki::shared();
    // Placed beside the valid certificate, so the serial number alone decides which one is picked.
    fs::copy_file(pki.expired.p12, pasta_.Path() + "Certificados/vencido.pfx");
    Sql("UPDATE PARAMETROS SET NUMERO_SERIE_CERTIFICADO = '" + pki.expired.serial + "' WHERE COD_EMP = 1");
    nfeprogram::TDM dm(pasta_.Path());
    dm.LeConfiguracaoEConecta();
    ASSERT_TRUE(dm.DefineEmpresa(1));
    std::vector<std::string> avisos;
    const auto aviso = [&](const std::string& t, const std::string&, const std::string&) { avisos.push_back(t); };
    // Expiry is a warning and not a refusal: set-up still returns true. The second call shows that
    // the warning is not given just once per program object.
    EXPECT_TRUE(nfeprogram::ConfiguraNFe(dm, aviso));
    EXPECT_TRUE(nfeprogram::ConfiguraNFe(dm, aviso));
    ASSERT_EQ(avisos.size(), 2u);
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
    EXPECT_EQ(avisos[0].rfind("Certificado Vencido!\rData do Vencimento: ", 0), 0u) << avisos[0];
    // The expiry date depends on the test certificate, so just its length is checked, against a
    // ten-character pattern.
    EXPECT_EQ(avisos[0].size(), std::string("Certificado Vencido!\rData do Vencimento: dd/mm/yyyy").size());
}

}  // namespace

// ---- Signed, sent to the tax-service simulator, recorded

#include <common/contabil.h>
#include <common/register_forms.h>
#include <fiscal/dfe/testing/simuladorsefaz.h>
#include <nfeprogram/envia_nfe.h>
#include <nfeprogram/nota_fiscal.h>
#include <platform/db/lookup.h>
#include <common/testing/simulador_contabil.h>
#include <common/testing/cst_ipi.h>
#include <platform/lib/library.h>

namespace {

using common::testing::SimuladorContabil;

// The demo station's way: simulador.ini and NFeConfig.ini beside the program.
class Envio : public Documento {
protected:
    // Points the program at a simulator instead of the tax service and adds what sending needs
    // beyond signing.
    void SetUp() override {
        Documento::SetUp();
        // GTEST_SKIP in the base method returns from that method alone, so the skip has to be
        // tested here again or the simulator would be built without schemas.
        if (IsSkipped()) return;
        // Built here and not as a plain member because the schema folder is known only once the
        // base set-up has run.
        sim_ = std::make_unique<::fiscal::dfe::testing::SimuladorSefaz>(schemas_ + "/");
        std::ofstream servicos(pasta_.File("NFeConfig.ini"));
        // The simulator gives its own service table, so the addresses in the program's
        // configuration always belong to the instance this test started.
        for (const auto& l : sim_->TabelaServicos()) servicos << l << "\n";
        servicos.close();
        const auto& pki = platform::cert::testing::TestPki::shared();
        auto ini = sys::TIniFile(pasta_.File("simulador.ini"));
        ini.WriteString("Certificado", "ArquivoPFX", pki.company.p12.string());
        ini.WriteString("Certificado", "Senha", pki.password);
        ini.WriteString("Certificado", "ArquivoCA", pki.caCert.string());
        ini.WriteString("Simulador", "Schemas", schemas_);
        // The DANFE templates, as the demo station has them beside the program.
        fs::create_directories(pasta_.Path() + "Report");
        // The templates come from the source tree, so MV_SOURCE_DIR must be set for the tests that
        // send. Each test gets its own copy, which lets one of them delete a template.
        for (const char* t : {"DANFE.rpt", "EventoNFe.rpt", "InutilizacaoNFe.rpt"})
            fs::copy_file(fs::path(std::getenv("MV_SOURCE_DIR")) / "Report" / t, pasta_.Path() + "Report/" + t);
    }
    // The name is pasted into the SELECT, so an expression such as COALESCE(CHAVE2, '') works as
    // well. A missing value comes back as "<null>", which keeps NULL apart from an empty string.
    std::string Coluna(int cod, const std::string& coluna) {
        const auto v = pdb::QueryValue(tdb_.Db(), "SELECT " + coluna + " FROM NOTA_FISCAL WHERE COD_NF = :C",
                                       {{"C", cod}});
        return v ? v->AsString() : "<null>";
    }
    // `impressoraPropria`: the DANFE on the component's own printer, not counted.
    bool Emite(int cod, std::vector<std::string>& mensagens, bool impressoraPropria = false) {
        // The authority takes only notes of the last days.
        Sql("UPDATE NOTA_FISCAL SET DATA_EMISSAO_NF = CURRENT_DATE, DATA_SAIDA_NF = CURRENT_DATE");
        // Held in the fixture, not in the method, because tests look at the component after
        // sending and the correction letters go out through the same object. Each call replaces
        // the previous one.
        dm_ = std::make_unique<nfeprogram::TDM>(pasta_.Path());
        dm_->Aviso = [&](const std::string& m) { mensagens.push_back(m); };
        dm_->LeConfiguracaoEConecta();
        dm_->sessao.CodUsu = 1;
        EXPECT_TRUE(dm_->DefineEmpresa(1));
        dm_->AposEntrada();
        nfeprogram::AmbienteEmissao amb;
        // With the callback set, printing is only counted. Without it the component prints by
        // itself and needs the DANFE template.
        if (!impressoraPropria) amb.imprime = [this](::fiscal::nfe::TOrviNFe&) { ++impressoes_; };
        // The key and protocol are also handed back through these pointers, apart from what is
        // written to the row. They point to fixture members, which outlive the call.
        amb.sChave = &sChave_;
        amb.sProtrocolo = &sProtocolo_;
        return nfeprogram::EmiteNFe(*dm_, cod, amb);
    }
    void TearDown() override {
        // The access check is shared by the process, so a test that replaced it puts the default
        // back, or later tests would run with every right granted.
        if (direitos_) common::DefineVerificaAcesso({});
        Documento::TearDown();
    }
    // Notes of the invoice form: a taxed ICMS group, the exits book kept, a cash sale type. The
    // invoice right is the shell's (the logged user's); the service's own tests cover it.
    void PreparaNotasAVista() {
        Sql("UPDATE OR INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) "
            "VALUES (1, 'TRIBUTADO 18', 'N', 18, 'TRI') MATCHING (COD_GRP)");
        Sql("UPDATE PARAMETROS SET GERAR_SINTEGRA = 'S' WHERE COD_EMP = 1");  // the exits book is kept
        // Sale type 94 has zero instalments, so these notes go out at once. A type with
        // instalments would be refused until they exist.
        Sql("UPDATE OR INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, DIASENTREPARC_TPV, "
            "POSSUI_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (94, 'A VISTA', 0, 0, 0, 'N', "
            "(SELECT MIN(CODIGO) FROM CLASSIFICACAO_CONTAS_RECEBER)) MATCHING (COD_TPV)");
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        // Tells TearDown that the shared access check was replaced.
        direitos_ = true;
    }
    // An item as the invoice form makes it: 18 % in group 1, CFOP 5102, CST 000.
    static nfeprogram::ItemNotaFiscal ItemDaNota(int produto, const char* q, const char* u, const char* ipi = "0",
                                                 const char* cstIpi = "") {
        // Quantities and prices come as text and go straight into Currency, so 7.77 never passes
        // through a binary fraction.
        nfeprogram::ItemNotaFiscal i;
        i.codPro = produto;
        i.quant = Currency::FromString(q);
        i.unit = Currency::FromString(u);
        i.aliqIcms = Currency::FromString("18");
        i.aliqIpi = Currency::FromString(ipi);
        i.cstIpi = cstIpi;  // the product's, as the form brings it
        i.cfop = "5102";
        i.codGrp = 1;
        i.cst = "000";
        i.unidade = "UN";
        // Has to come last: the line's derived values are computed from the quantity, price and
        // rates set above, and a field changed afterwards needs another recalculation.
        nfeprogram::RecalculaLinha(i, nfeprogram::ModoLinha::Quantidade);
        return i;
    }
    // A model-55 note to customer 901 by carrier 901, cash, issued today.
    static nfeprogram::NotaFiscalDigitada NotaAVista(std::vector<nfeprogram::ItemNotaFiscal> itens) {
        nfeprogram::NotaFiscalDigitada n;
        auto& c = n.cabecalho;
        c.codCliFor = 901;
        c.contribuinte = true;
        c.codTra = 901;
        c.codTpv = 94;
        c.modelo = "55";
        c.serie = "1";
        // The same day for issue and exit, and today, since the simulator plays an authority that
        // takes only recent notes.
        c.emissao = c.saida = sys::Date();
        // Blanks around the colon stand for an hour field left unfilled in the form's mask.
        c.hora = "  :  ";
        n.itens = std::move(itens);
        return n;
    }
    // The note saved by the form's service and sent, authorised: its code and its document as
    // saved in the company's folder ("" when it is not there).
    std::pair<int, std::string> GravaEEnvia(nfeprogram::NotaFiscalService& servico, nfeprogram::NotaFiscalDigitada& n) {
        // The service chooses the code, so everything after this works with g.codNf and not with
        // the fixed 77 of the seeded invoice.
        const auto g = servico.Grava(n);
        std::vector<std::string> mensagens;
        EXPECT_TRUE(Emite(g.codNf, mensagens)) << (mensagens.empty() ? "" : mensagens.front());
        const std::string chave = Coluna(g.codNf, "CHAVE_ACESSO_NFE");
        EXPECT_EQ(chave.size(), 44u);
        // Asks the simulator as well as the row, so a key that was recorded but never authorised
        // would show.
        EXPECT_TRUE(sim_->Autorizada(chave));
        return {g.codNf, Autorizado(chave)};
    }
    // The authorised document of the key, as saved in the company's folder.
    std::string Autorizado(const std::string& chave) {
        // The folder is split by issuer and by year. The year is today's, which fits because Emite
        // dates the notes with the current day.
        std::ifstream in(dados_.Path() + "c/Mirvanel/XML/11222333000181/NFe/Autorizadas/" +
                         std::to_string(sys::YearOf(sys::Now())) + "/" + chave + "-nfe.xml");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::unique_ptr<::fiscal::dfe::testing::SimuladorSefaz> sim_;
    std::unique_ptr<nfeprogram::TDM> dm_;
    std::string sChave_, sProtocolo_;
    bool direitos_ = false;
    // Goes up only through the callback in Emite, so it stays at 0 when the component's own
    // printer is asked for.
    int impressoes_ = 0;
};

TEST_F(Envio, AuthorisationRecordsKeyProtocolAndValidationAndSavesXmlAndDanfe) {
    Semeia(kNotas[0]);
    SimuladorContabil contabil;
    contabil.Define("PASTA", pasta_.Path());
    Sql("UPDATE PARAMETROS SET ATIVAONVIO = 'S' WHERE COD_EMP = 1");
    // TIPO "1" goes with calls to the accounting service; the letter test that sets "2" expects
    // none.
    sys::TIniFile(pasta_.File("QUORVELA_01.ini")).WriteString("GERAL", "TIPO", "1");
    ::chmod(pasta_.File("QUORVELA_01.ini").c_str(), 0600);
    std::vector<std::string> mensagens;
    ASSERT_TRUE(Emite(77, mensagens)) << (mensagens.empty() ? "" : mensagens.front());
    EXPECT_TRUE(mensagens.empty()) << mensagens.front();
    const std::string chave = Coluna(77, "CHAVE_ACESSO_NFE");
    ASSERT_EQ(chave.size(), 44u);
    EXPECT_TRUE(sim_->Autorizada(chave));
    // The same key twice in different forms: CHAVE2 has the NFe prefix, 3 + 44 = 47 characters,
    // and CHAVE_ACESSO_NFE the bare 44 digits.
    EXPECT_EQ(Coluna(77, "CHAVE2"), "NFe" + chave);
    EXPECT_EQ(Coluna(77, "PROTOCOLO_NFE").size(), 15u);
    EXPECT_NE(Coluna(77, "DATAVALIDACAO"), "<null>");
    EXPECT_EQ(Coluna(77, "STATUS_TRANSMITIDA"), "S");
    EXPECT_EQ(Coluna(77, "STATUS_RETORNO"), "S");
    EXPECT_EQ(Coluna(77, "DEPEC"), "0");
    EXPECT_EQ(sChave_, chave);
    EXPECT_EQ(sProtocolo_, Coluna(77, "PROTOCOLO_NFE"));
    EXPECT_EQ(impressoes_, 1);
    const std::string xml = dados_.Path() + "c/Mirvanel/XML/11222333000181/NFe/Autorizadas/" +
                            std::to_string(sys::YearOf(sys::Now())) + "/" + chave + "-nfe.xml";
    ASSERT_TRUE(sys::FileExists(xml)) << xml;
    std::ifstream in(xml);
    const std::string conteudo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(conteudo.find("<nProt>"), std::string::npos);  // saved with its protocol
    const std::string pdf = dados_.Path() + "c/Mirvanel/PDF/11222333000181/NFe/" + chave + "-nfe.pdf";
    ASSERT_TRUE(sys::FileExists(pdf)) << pdf;
    const std::string texto = pasta_.Path() + "danfe.txt";
    // Reading the PDF back needs an outside tool. Where pdftotext is missing or fails, the exit
    // status is not zero and this one check is left out.
    if (std::system(("pdftotext " + pdf + " " + texto + " 2>/dev/null").c_str()) == 0) {
        std::ifstream t(texto);
        // Keeps only the digits, so spaces or line breaks inside the printed key do not hide it.
        std::string s((std::istreambuf_iterator<char>(t)), std::istreambuf_iterator<char>()), digitos;
        for (char c : s)
            if (std::isdigit(static_cast<unsigned char>(c))) digitos += c;
        EXPECT_NE(digitos.find(chave), std::string::npos) << "the DANFE's text shows the key";
    }
    // The maker's accounting service got the note; its identifier is on the row.
    const std::string chamadas = contabil.Chamadas();
    EXPECT_NE(chamadas.find("AddOrUpdateNota|"), std::string::npos) << chamadas;
    // The call carries the bare key, the series padded to 001, the issuer's CNPJ, the note number
    // 123 and the model 55.
    EXPECT_NE(chamadas.find("|#" + chave + "|001|11222333000181|0|123|55|"), std::string::npos) << chamadas;
    EXPECT_EQ(Coluna(77, "ID_INTEG_ONVIO"), "5000");
}

// A company whose settings name another certificate of the station's store
// (a second company's) signs its notes with that one, not the demo's.
TEST_F(Envio, TheCertificateTheCompanysSettingsNameInTheStoreSignsItsNotes) {
    Semeia(kNotas[0]);
    const auto& pki = platform::cert::testing::TestPki::shared();
    // The issuer in EMPRESA must be the holder of the certificate chosen on the next line, as both
    // are checked against the same CNPJ below.
    Sql("UPDATE EMPRESA SET CNPJ_EMP = '33000167000101' WHERE COD_EMP = 1");
    Sql("UPDATE PARAMETROS SET NUMERO_SERIE_CERTIFICADO = '" + pki.other.serial + "' WHERE COD_EMP = 1");
    std::vector<std::string> mensagens;
    ASSERT_TRUE(Emite(77, mensagens)) << (mensagens.empty() ? "" : mensagens.front());
    EXPECT_TRUE(mensagens.empty()) << mensagens.front();
    const std::string chave = Coluna(77, "CHAVE_ACESSO_NFE");
    ASSERT_EQ(chave.size(), 44u);
    // The key starts with two digits of state and four of year and month, so the issuer's CNPJ is
    // the 14 digits from position 6.
    EXPECT_EQ(chave.substr(6, 14), "33000167000101");
    EXPECT_TRUE(sim_->Autorizada(chave));
    EXPECT_EQ(dm_->NFe().OrviNFe1.SSL().CertCNPJ(), "33000167000101");
}

// A note whose sale type pays in 3 instalments: refused before sending while it
// has none (nothing sent, no key), then, once "Gerar" made them, authorised with
// its three duplicates, a payment on term and its receivables.
TEST_F(Envio, ANoteOnTermIsSentOnlyWithItsInstalmentsAndItsReceivables) {
    Nota prazo = kNotas[0];
    // Removes the past due date of the first row, so that the note begins with no instalment at
    // all.
    prazo.vencimentos = {};
    Semeia(prazo);
    // Three instalments, the first after 30 days and the others 30 days apart, with no down
    // payment.
    Sql("UPDATE OR INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, DIASENTREPARC_TPV, "
        "POSSUI_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (93, 'A PRAZO 3 VEZES', 3, 30, 30, 'N', "
        "(SELECT MIN(CODIGO) FROM CLASSIFICACAO_CONTAS_RECEBER)) MATCHING (COD_TPV)");
    Sql("UPDATE NOTA_FISCAL SET COD_TPV = 93 WHERE COD_NF = 77");
    std::vector<std::string> mensagens;
    EXPECT_FALSE(Emite(77, mensagens));
    EXPECT_EQ(mensagens, std::vector<std::string>{nfeprogram::kFaltamParcelas});
    // An empty CHAVE2 proves that the refusal came early: a note that reaches the sending step has
    // its identifier there even when it is rejected. COALESCE lets NULL and empty text both pass.
    EXPECT_EQ(Coluna(77, "COALESCE(CHAVE2, '')"), "");

    nfeprogram::NotaFiscalService servico(tdb_.Db(), 1);
    ASSERT_TRUE(servico.GeraFaturas(77, {true, 1}));
    mensagens.clear();
    ASSERT_TRUE(Emite(77, mensagens)) << (mensagens.empty() ? "" : mensagens.front());
    const std::string chave = Coluna(77, "CHAVE_ACESSO_NFE");
    const std::string xml = dados_.Path() + "c/Mirvanel/XML/11222333000181/NFe/Autorizadas/" +
                            std::to_string(sys::YearOf(sys::Now())) + "/" + chave + "-nfe.xml";
    std::ifstream in(xml);
    const std::string conteudo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(conteudo.empty()) << xml;
    for (const char* parte : {"<nDup>001</nDup>", "<nDup>002</nDup>", "<nDup>003</nDup>", "<indPag>1</indPag>",
                              "<tPag>05</tPag>"})
        EXPECT_NE(conteudo.find(parte), std::string::npos) << parte;
    // The cash code must be gone, not merely joined by the term code.
    EXPECT_EQ(conteudo.find("<tPag>01</tPag>"), std::string::npos);
    EXPECT_EQ(pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = 'NF 77'"), 3);
    // The sum has to equal the total exactly: three times 33.33 would be a cent short of 100.00,
    // so the split must place the odd cent in one of them.
    EXPECT_EQ(pdb::QueryString(tdb_.Db(), "SELECT SUM(VALOR_CTR) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = 'NF 77'"),
              pdb::QueryString(tdb_.Db(), "SELECT VALOR_TOTAL_NF FROM NOTA_FISCAL WHERE COD_NF = 77"));
}

TEST_F(Envio, RejectionRecordsOnlyTheDocumentsIdentifier) {
    Semeia(kNotas[0]);
    std::vector<std::string> mensagens;
    ASSERT_TRUE(Emite(77, mensagens));
    // The same series and number again: the authority refuses a second note with that key.
    Sql("UPDATE NOTA_FISCAL SET COD_NF = 78, CHAVE_ACESSO_NFE = NULL, PROTOCOLO_NFE = NULL, STATUS_TRANSMITIDA = NULL, "
        "STATUS_RETORNO = NULL, DATAVALIDACAO = NULL, CHAVE2 = NULL WHERE COD_NF = 77");
    // The item and instalments move with the renumbered header, so note 78 is complete and the
    // refusal can only come from its repeated series and number.
    Sql("UPDATE ITENS_NOTA_FISCAL SET COD_NF = 78 WHERE COD_NF = 77");
    Sql("UPDATE FATURAS_NOTAS_FISCAIS SET COD_NF = 78 WHERE COD_NF = 77");
    mensagens.clear();
    EXPECT_FALSE(Emite(78, mensagens));
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].rfind("Nota Rejeitada\r\n", 0), 0u) << mensagens[0];
    // The identifier with its prefix is kept although the note was refused, while the key,
    // protocol and validation columns stay NULL. This is how a refused note differs from an
    // authorised one.
    EXPECT_EQ(Coluna(78, "CHAVE2").size(), 47u);
    EXPECT_EQ(Coluna(78, "CHAVE_ACESSO_NFE"), "<null>");
    EXPECT_EQ(Coluna(78, "PROTOCOLO_NFE"), "<null>");
    EXPECT_EQ(Coluna(78, "DATAVALIDACAO"), "<null>");
    EXPECT_EQ(Coluna(78, "STATUS_TRANSMITIDA"), "<null>");
}

// A DANFE that cannot be made (its template gone from the program's folder) leaves the
// note authorised and recorded, said as such: never a failure that invites sending it again.
TEST_F(Envio, AuthorisedNoteWithoutItsDanfeIsRecordedAndSaidToBeSent) {
    Semeia(kNotas[0]);
    // Removed after SetUp has copied it, so the note is signed and authorised as usual and only
    // the printing fails.
    fs::remove(pasta_.Path() + "Report/DANFE.rpt");
    std::vector<std::string> mensagens;
    // The last argument leaves out the counting callback; with it the template would never be
    // opened. The result is still true, because the authorisation stands.
    EXPECT_TRUE(Emite(77, mensagens, true));
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0], "Nota enviada com sucesso porém houve um erro ao imprimir a NF-e !");
    const std::string chave = Coluna(77, "CHAVE_ACESSO_NFE");
    ASSERT_EQ(chave.size(), 44u);
    EXPECT_TRUE(sim_->Autorizada(chave));
    EXPECT_EQ(Coluna(77, "PROTOCOLO_NFE").size(), 15u);
    EXPECT_EQ(Coluna(77, "STATUS_TRANSMITIDA"), "S");
}

TEST_F(Envio, AuthorityOutOfReachIsARejectionWithStatusZero) {
    Semeia(kNotas[0]);
    sim_->SetFora(true);
    std::vector<std::string> mensagens;
    EXPECT_FALSE(Emite(77, mensagens));
    ASSERT_EQ(mensagens.size(), 1u);
    // No answer means status 0 and an empty reason, so nothing follows the dash.
    EXPECT_EQ(mensagens[0], "Nota Rejeitada\r\n0-");
    // The identifier was already written before the failed contact, so the row shows that sending
    // was tried.
    EXPECT_EQ(Coluna(77, "CHAVE2").size(), 47u);
    EXPECT_EQ(Coluna(77, "CHAVE_ACESSO_NFE"), "<null>");
}

// Every combination of freight, insurance, other expenses and an item's discount on a note
// saved as the invoice form saves it, then sent: authorised, and its vFrete, vSeg, vOutro,
// vDesc and vNF are the note's stored totals and its exits book record's, to the cent.
TEST_F(Envio, CombinationsOfChargesAndDiscountAreTheNotesAndTheBooksTotals) {
    PreparaNotasAVista();
    nfeprogram::NotaFiscalService servico(tdb_.Db(), 1);
    const char* const tags[] = {"vFrete", "vSeg", "vOutro", "vDesc"};
    const char* const digitados[] = {"6.00", "1.70", "2.33", "4.00"};
    // Each bit of m turns one amount on: 1 freight, 2 insurance, 4 other expenses, 8 discount. For
    // m = 5 the note has 6.00 of freight and 2.33 of expenses; m = 0 is the plain note and m = 15
    // has all four.
    for (int m = 0; m < 16; ++m) {
        SCOPED_TRACE(m);
        nfeprogram::NotaFiscalDigitada n =
            NotaAVista({ItemDaNota(9001, "3", "10"), ItemDaNota(9001, "1", "5"), ItemDaNota(9001, "1", "7.77")});
        auto& c = n.cabecalho;
        // In the same order as the first three entries of tags and digitados, since one index k
        // runs through them.
        Currency* campos[] = {&c.frete, &c.seguro, &c.outras};
        for (int k = 0; k < 3; ++k)
            if (m & (1 << k)) *campos[k] = Currency::FromString(digitados[k]);
        if (m & 8) {
            n.itens[0].desconto = Currency::FromString(digitados[3]);
            // The discount was set after the item had been computed, so the line is worked out
            // again before saving.
            nfeprogram::RecalculaLinha(n.itens[0], nfeprogram::ModoLinha::Valor);
        }
        const auto enviada = GravaEEnvia(servico, n);
        const int codNf = enviada.first;
        const std::string& xml = enviada.second;
        const auto tot = xml.find("<ICMSTot>");
        ASSERT_NE(tot, std::string::npos) << "the authorised document";
        const std::string totais = xml.substr(tot, xml.find("</ICMSTot>") - tot);
        const auto total = [&](const std::string& tag) {
            std::smatch x;
            // A missing tag gives -1, an amount no total here can have, so absence is not taken
            // for zero.
            return std::regex_search(totais, x, std::regex("<" + tag + ">([^<]*)</" + tag + ">"))
                       ? Currency::FromString(x.str(1))
                       : Currency::FromString("-1");
        };
        const auto guardado = [&](const char* coluna) {
            return pdb::QueryValue(tdb_.Db(), std::string("SELECT ") + coluna + " FROM NOTA_FISCAL WHERE COD_NF = :N",
                                   {{"N", codNf}})->AsCurrency();
        };
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(total(tags[k]), m & (1 << k) ? Currency::FromString(digitados[k]) : Currency()) << tags[k];
        EXPECT_EQ(total("vFrete"), guardado("VALOR_FRETE_NF"));
        EXPECT_EQ(total("vSeg"), guardado("VALOR_SEGURO_NF"));
        EXPECT_EQ(total("vOutro"), guardado("OUTRAS_DESPESAS_NF"));
        EXPECT_EQ(total("vNF"), guardado("VALOR_TOTAL_NF"));
        EXPECT_EQ(total("vBC"), guardado("BASE_CALCULO_ICMS_NF"));
        // Worked out from the typed amounts, apart from any stored total: the goods are 30 + 5 +
        // 7.77 = 42.77, and with everything on, 42.77 - 4.00 + 6.00 + 1.70 + 2.33 = 48.80.
        EXPECT_EQ(total("vNF"), Currency::FromString("42.77") - total("vDesc") + c.frete + c.seguro + c.outras);
        EXPECT_EQ(total("vNF"), pdb::QueryValue(tdb_.Db(), "SELECT VALOR_TOTAL FROM REGISTRO_LIVRO_SAIDAS "
                                                           "WHERE CODIGO_SAIDA = :N", {{"N", codNf}})->AsCurrency());
        // The book's lines must add up to the same value as its header, so a charge left out of
        // the split among the lines would show here.
        EXPECT_EQ(total("vNF"), pdb::QueryValue(tdb_.Db(), "SELECT SUM(I.VALOR_TOTAL) FROM ITENS_REGISTRO_LIVRO_SAIDAS I "
                                                           "JOIN REGISTRO_LIVRO_SAIDAS R ON R.CODIGO = I.CODIGO "
                                                           "WHERE R.CODIGO_SAIDA = :N", {{"N", codNf}})->AsCurrency());
    }
}

// An item's IPI follows its CST IPI: under 00, 49, 50 and 99 the rate typed is charged on the
// goods (IPITrib); under 01 to 05 and 51 to 55 the item carries none, whatever rate it was
// given (IPINT): the note, its exits book and the authorised document (schema-valid) agree.
TEST_F(Envio, IpiOnlyUnderATaxedCstInTheNoteTheBookAndTheDocument) {
    PreparaNotasAVista();
    nfeprogram::NotaFiscalService servico(tdb_.Db(), 1);
    for (const auto& [cst, tributado] : common::testing::kCstsIpi) {
        SCOPED_TRACE(std::string("CST IPI ") + cst);
        // The product is changed as well as the item, because the form takes the item's CST from
        // the product and the two must not disagree.
        Sql(std::string("UPDATE PRODUTO SET CST_IPI = '") + cst + "' WHERE COD_PRO = 9001");
        // The first item is 30.00 of goods at a rate of 10 %, typed even under codes that carry no
        // IPI. The second has code 53 throughout, so any tax in the totals comes from the first.
        nfeprogram::NotaFiscalDigitada n =
            NotaAVista({ItemDaNota(9001, "3", "10", "10", cst), ItemDaNota(9002, "1", "5", "0", "53")});
        const auto enviada = GravaEEnvia(servico, n);
        const int codNf = enviada.first;
        const std::string& xml = enviada.second;
        ASSERT_FALSE(xml.empty()) << "the authorised document";
        const auto valido = ::fiscal::nfe::ValidarSchemaNFe(xml, schemas_);
        EXPECT_TRUE(valido.valid) << valido.message();
        // The lazy match spans nested tags and ends at the first closing one; an absent group
        // gives an empty string, which the checks below use to prove that it is not there.
        const auto tag = [](const std::string& x, const std::string& t) {
            std::smatch m;
            return std::regex_search(x, m, std::regex("<" + t + ">([\\s\\S]*?)</" + t + ">")) ? m.str(1) : std::string();
        };
        const auto a = xml.find("<det nItem=\"1\">");
        ASSERT_NE(a, std::string::npos) << xml;
        // Limited to the first item, as the second one always has an IPINT group of its own.
        const std::string primeiro = xml.substr(a, xml.find("</det>", a) - a);
        const std::string ipiTrib = tag(primeiro, "IPITrib"), ipiNT = tag(primeiro, "IPINT");
        EXPECT_EQ(tag(tributado ? ipiTrib : ipiNT, "CST"), cst) << primeiro;
        EXPECT_EQ(tributado ? ipiNT : ipiTrib, "") << "IPINT for a CST without IPI, IPITrib otherwise";
        if (tributado) {
            EXPECT_EQ(ipiTrib, std::string("<CST>") + cst + "</CST><vBC>30.00</vBC><pIPI>10.0000</pIPI><vIPI>3.00</vIPI>");
        }
        // The goods are 30.00 + 5.00 = 35.00; 10 % on the first item adds 3.00 and makes 38.00.
        const std::string ipi = tributado ? "3.00" : "0.00", vNF = tributado ? "38.00" : "35.00";
        const std::string totais = tag(xml, "ICMSTot");
        EXPECT_EQ(tag(totais, "vIPI"), ipi);
        EXPECT_EQ(tag(totais, "vNF"), vNF);
        const auto guardado = [&](const std::string& sql) {
            return pdb::QueryValue(tdb_.Db(), sql, {{"N", codNf}})->AsCurrency();
        };
        EXPECT_EQ(guardado("SELECT VALOR_IPI_NF FROM NOTA_FISCAL WHERE COD_NF = :N"), Currency::FromString(ipi));
        EXPECT_EQ(guardado("SELECT VALOR_IPI FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N AND ORDEM = 1"),
                  Currency::FromString(ipi));
        EXPECT_EQ(guardado("SELECT VALOR_TOTAL_NF FROM NOTA_FISCAL WHERE COD_NF = :N"), Currency::FromString(vNF));
        EXPECT_EQ(guardado("SELECT VALOR_TOTAL FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = :N"),
                  Currency::FromString(vNF));
        EXPECT_EQ(guardado("SELECT SUM(I.VALOR_TOTAL) FROM ITENS_REGISTRO_LIVRO_SAIDAS I JOIN REGISTRO_LIVRO_SAIDAS R "
                           "ON R.CODIGO = I.CODIGO WHERE R.CODIGO_SAIDA = :N"),
                  Currency::FromString(vNF));
    }
}

// The status of the sending step wins when there is one: 104 stays 104 though the receipt says
// 100. A zero there means no status, so the receipt's is used, and 0 remains when neither has any.
TEST(RespostaEnvio, TheSendingStepsStatusUnlessOnlyTheReceiptHasOne) {
    EXPECT_EQ(nfeprogram::RespostaDoEnvio(0, "", 100, "Autorizado").cStat, 100);
    EXPECT_EQ(nfeprogram::RespostaDoEnvio(104, "Lote processado", 100, "Autorizado").cStat, 104);
    EXPECT_EQ(nfeprogram::RespostaDoEnvio(0, "", 0, "").cStat, 0);
}

}  // namespace

// ---- Correction letters of the authorised note

#include <nfeprogram/carta_correcao.h>

namespace {

// Adds correction letters to a sent note. Autoriza comes first: it fills chave_, which Carta_
// writes to the row, and creates the program object that Envia uses.
class Carta : public Envio {
protected:
    // Writes the letter as not yet sent, status 'N'. The text goes inside SQL quotes as it is, so
    // it must not hold an apostrophe.
    void Carta_(int cod, int seq, const std::string& texto) {
        Sql("INSERT INTO NOTA_FISCAL_CCE (COD, COD_NF, SEQ, CHAVE, DATA, CORRECAO, STATUS_TRANSMITIDA) VALUES (" +
            std::to_string(cod) + ", 77, " + std::to_string(seq) + ", '" + chave_ + "', CURRENT_DATE, '" + texto +
            "', 'N')");
    }
    std::string Letra(int cod, const std::string& coluna) {
        const auto v = pdb::QueryValue(tdb_.Db(), "SELECT " + coluna + " FROM NOTA_FISCAL_CCE WHERE COD = :C", {{"C", cod}});
        return v ? v->AsString() : "<null>";
    }
    bool Envia(int cod, std::vector<std::string>& mensagens) {
        nfeprogram::AmbienteCCe amb;
        amb.mensagem = [&](const std::string& m) { mensagens.push_back(m); };
        // Counts the printed letters instead of printing them.
        amb.imprime = [this](int) { ++cartasImpressas_; };
        return nfeprogram::EnviaCCe(*dm_, cod, 77, amb);
    }
    // Returns nothing because ASSERT macros need a void function. A failure here leaves only this
    // method, and the calling test goes on.
    void Autoriza() {
        Semeia(kNotas[0]);
        std::vector<std::string> m;
        ASSERT_TRUE(Emite(77, m)) << (m.empty() ? "" : m.front());
        chave_ = Coluna(77, "CHAVE_ACESSO_NFE");
    }
    std::string chave_;
    int cartasImpressas_ = 0;
};

TEST_F(Carta, AcceptedLetterReplacesTheEarlierOneAndMarksTheNote) {
    Autoriza();
    SimuladorContabil contabil;
    contabil.Define("PASTA", pasta_.Path());
    sys::TIniFile(pasta_.File("QUORVELA_01.ini")).WriteString("GERAL", "TIPO", "1");
    ::chmod(pasta_.File("QUORVELA_01.ini").c_str(), 0600);
    Carta_(1, 1, "ONDE SE LE CAIXA LEIA-SE FARDO");
    // A later letter stands in for the earlier one, so its text repeats the previous correction
    // after its own.
    Carta_(2, 2, "ONDE SE LE 12 LEIA-SE 13 | CORRECOES ANTERIORES : ONDE SE LE CAIXA LEIA-SE FARDO");
    std::vector<std::string> m;
    ASSERT_TRUE(Envia(1, m)) << (m.empty() ? "" : m.back());
    EXPECT_EQ(Letra(1, "STATUS_TRANSMITIDA"), "A");
    ASSERT_TRUE(Envia(2, m));
    // 135 is the status of an event registered and linked to its note. The test reads the last
    // message only, since others may come before it.
    EXPECT_EQ(m.back().rfind("Carta enviada\r135:", 0), 0u) << m.back();
    // Accepting the second letter changes the first from 'A' to 'C', so one accepted letter is
    // left for the note.
    EXPECT_EQ(Letra(1, "STATUS_TRANSMITIDA"), "C");
    EXPECT_EQ(Letra(2, "STATUS_TRANSMITIDA"), "A");
    EXPECT_EQ(Letra(2, "PROTOCOLO").size(), 15u);
    EXPECT_NE(Letra(2, "DATA_AUT"), "<null>");
    EXPECT_NE(Letra(2, "HORA_AUT"), "<null>");
    EXPECT_NE(Letra(2, "RETORNO").find("retEnvEvento"), std::string::npos);
    EXPECT_EQ(Coluna(77, "CORRECAO"), "S");
    EXPECT_EQ(cartasImpressas_, 2);
    // TIPO "1": the maker's service got each accepted letter.
    const std::string chamadas = contabil.Chamadas();
    EXPECT_NE(chamadas.find("AddCceMV|01|001|#" + chave_ + "|11222333000181|123|"), std::string::npos) << chamadas;
    EXPECT_NE(chamadas.find("|2|ONDE SE LE 12 LEIA-SE 13"), std::string::npos) << chamadas;
    EXPECT_NE(chamadas.find("-procEventoNFe.xml"), std::string::npos) << chamadas;
    for (const auto& t : m) EXPECT_EQ(t.find("Erro ao enviar o CCe"), std::string::npos) << t;

    // The same sequence again: a duplicate, left editable.
    Carta_(3, 2, "ONDE SE LE 12 LEIA-SE 13");
    m.clear();
    EXPECT_FALSE(Envia(3, m));
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0], "Esta Carta de correção ja existe envie um nova para substir");
    // The refused letter is marked 'S', neither accepted nor still 'N', and has no protocol.
    // Letter 2 keeps its 'A', so the failed attempt does not displace it.
    EXPECT_EQ(Letra(3, "STATUS_TRANSMITIDA"), "S");
    EXPECT_EQ(Letra(3, "PROTOCOLO"), "");
    EXPECT_EQ(Letra(3, "DATA_AUT"), "<null>");
    EXPECT_EQ(Letra(2, "STATUS_TRANSMITIDA"), "A");
}

TEST_F(Carta, OnvioCompanyHandsNoLetterToTheMakersService) {
    Autoriza();
    SimuladorContabil contabil;
    contabil.Define("PASTA", pasta_.Path());
    // The one setting that differs from the previous test is TIPO, so it accounts for the missing
    // call.
    sys::TIniFile(pasta_.File("QUORVELA_01.ini")).WriteString("GERAL", "TIPO", "2");
    ::chmod(pasta_.File("QUORVELA_01.ini").c_str(), 0600);
    Carta_(1, 1, "ONDE SE LE CAIXA LEIA-SE FARDO");
    std::vector<std::string> m;
    ASSERT_TRUE(Envia(1, m)) << (m.empty() ? "" : m.back());
    EXPECT_EQ(contabil.Chamadas().find("AddCceMV"), std::string::npos);
}

TEST_F(Carta, MissingLetterAndOverlongTextAreRefused) {
    Autoriza();
    std::vector<std::string> m;
    // No row has code 99, so the answer is a single message and false.
    EXPECT_FALSE(Envia(99, m));
    EXPECT_EQ(m, std::vector<std::string>{"Carta de correção não encontrada!"});
    // The failure comes from the INSERT itself: 1001 characters are refused by the database, so
    // such a letter never reaches the sending step.
    EXPECT_ANY_THROW(Carta_(5, 1, std::string(1001, 'X')));
}

}  // namespace

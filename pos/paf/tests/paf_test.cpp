// The PAF-ECF register data, the registers file and the list of
// authenticated files, on a database made from db/ and files in a temp folder.
#include "pos/paf/cancelamento.h"
#include "pos/paf/configuracao.h"
#include "pos/paf/menu_fiscal.h"
#include "pos/paf/movimento.h"
#include "pos/paf/registros.h"

#include "pos/tests/station.h"

#include <fiscal/paf/aac.h>
#include <fiscal/paf/ead.h>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace pos::paf {
namespace {

namespace sys = platform::sys;
using platform::sys::Currency;

// Reads in binary so that line ends arrive as they are in the file, which LinhasCRLF depends on. A
// file that cannot be opened gives an empty string.
std::string Le(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lines split at CR LF; false through `crlf` when a bare LF is found.
std::vector<std::string> LinhasCRLF(const std::string& texto, bool& crlf) {
    std::vector<std::string> r;
    // Starts as true and is only ever lowered, so one bare LF anywhere marks the whole text, and
    // an empty text counts as correct.
    crlf = true;
    std::size_t i = 0;
    while (i < texto.size()) {
        std::size_t j = texto.find('\n', i);
        // The last piece may have no line end. It then reaches to the end of the text and is not
        // held against crlf: "A\r\nB" gives A and B with true, while "A\nB" gives the same lines
        // with false.
        if (j == std::string::npos) j = texto.size();
        std::string l = texto.substr(i, j - i);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        else if (j < texto.size()) crlf = false;
        r.push_back(l);
        // Steps over the LF, so a text that ends in a line end does not produce an extra empty
        // line.
        i = j + 1;
    }
    return r;
}

// The builders' small conversion tables, called directly. A value they do not know gives an empty
// string and not an error.
TEST(RegrasPAF, TablesOfTheBuilders) {
    // The document type is compared without its surrounding blanks, as " COMP.NAO FISCAL " shows.
    struct {
        const char* tipo;
        const char* a2;
    } docs[] = {{"CUPOM FISCAL", "1"}, {" COMP.NAO FISCAL ", "2"}, {"NOTA FISCAL", "3"}, {"RECIBO", ""}, {"", ""}};
    for (const auto& c : docs) EXPECT_EQ(TipoDocumentoA2(c.tipo), c.a2) << c.tipo;

    // SituacaoP2 looks at the service mark first, so S with TRI gives S, while SituacaoD3 sees
    // only the type and gives T. The type SER is known to D3 alone. "ST " keeps a trailing blank,
    // which must not prevent the match.
    struct {
        const char *servico, *tipo, *p2, *d3;
    } grupos[] = {{"N", "TRI", "T", "T"}, {"N", "ISE", "I", "I"}, {"N", "ST ", "F", "F"}, {"N", "NT", "N", "N"},
                  {"S", "TRI", "S", "T"}, {"N", "SER", "", "S"},  {"N", "XYZ", "", ""},  {"", "", "", ""}};
    for (const auto& g : grupos) {
        EXPECT_EQ(SituacaoP2(g.servico, g.tipo), g.p2) << g.tipo;
        EXPECT_EQ(SituacaoD3(g.tipo), g.d3) << g.tipo;
    }
    // Padded with zeros to 13 digits. A longer number is kept whole, as the 14 digits of the next
    // line show, since cutting it would change its identity.
    EXPECT_EQ(NumeroDAV("42"), "0000000000042");
    EXPECT_EQ(NumeroDAV("12345678901234"), "12345678901234");

    // An empty text gives an empty list, which the stock records treat as no restriction.
    EXPECT_EQ(CodigosProdutos(""), std::vector<int>{});
    EXPECT_EQ(CodigosProdutos("12,7, 30"), (std::vector<int>{12, 7, 30}));
    EXPECT_EQ(CodigosProdutos("12"), std::vector<int>{12});
    // Anything but a plain list of codes is refused as a whole: SQL text, an empty entry, a sign,
    // or a number beyond the range of int such as 9999999999. No usable part of the list is
    // returned.
    for (const char* ruim : {"1) OR (1=1", "12,,7", "1;DELETE FROM ESTOQUE", "-3", "9999999999"})
        EXPECT_THROW(CodigosProdutos(ruim), std::invalid_argument) << ruim;
}

// A negative discount on an item is a surcharge. It is moved to its own field with the sign
// removed, and the total stays at 10 x 2 = 20. A true discount of 1,50 does lower the total, to
// 18,50.
TEST(RegrasPAF, ItemSurchargeIsNotADiscount) {
    const TDescontoItem acrescimo = DescontoItemR05(Currency(10), Currency(2), Currency::FromString("-1,50"));
    EXPECT_EQ(acrescimo.Desconto, Currency());
    EXPECT_EQ(acrescimo.Acrescimo, Currency::FromString("1,50"));
    EXPECT_EQ(acrescimo.Total, Currency(20));  // not increased by the surcharge
    const TDescontoItem desconto = DescontoItemR05(Currency(10), Currency(2), Currency::FromString("1,50"));
    EXPECT_EQ(desconto.Desconto, Currency::FromString("1,50"));
    EXPECT_EQ(desconto.Acrescimo, Currency());
    EXPECT_EQ(desconto.Total, Currency::FromString("18,50"));
}

// Kind 0 puts both dates of the period in the name. Kind 1 uses the national code, the serial
// number and the closing date only.
TEST(RegrasPAF, FileNames) {
    const auto d1 = sys::EncodeDate(2026, 3, 1), d2 = sys::EncodeDate(2026, 3, 31);
    EXPECT_EQ(NomeArquivoMovimento(0, d1, d2, "AB1234", "BE0123"), "RegistrosPAF0103202631032026.TXT");
    // The serial number is filled with zeros on the left to 14 characters: BE0123 has six and gets
    // eight zeros.
    EXPECT_EQ(NomeArquivoMovimento(1, d1, d2, "AB1234", "BE0123"), "AB123400000000BE012331032026.TXT");
    // A serial number longer than 14 characters keeps its last 14, so the XX and the digits 123 in
    // front are dropped.
    EXPECT_EQ(NomeArquivoMovimento(1, d1, d2, "AB1234", "XX12345678901234567"), "AB1234" "45678901234567" "31032026.TXT");
}

// Codes are padded to six digits but never cut, as 1234567 shows. The component's quantity is
// printed with a thousands point and three decimals.
TEST(RegrasPAF, ProductionTableLines) {
    EXPECT_EQ(LinhaProdutoComposto(42, "PIZZA"), "000042 PIZZA");
    EXPECT_EQ(LinhaProdutoComposto(1234567, "GRANDE"), "1234567 GRANDE");
    EXPECT_EQ(LinhaComponente(7, Currency::FromString("1234,5"), "FARINHA"), "   000007  1.234,500  FARINHA");
}

// Labels are filled with dots on the left so that their values line up, and the fill depends on
// the paper width given as the second argument.
TEST(RegrasPAF, ConfigurationReportLabels) {
    fiscal::paf::TOrviECFInfoPaf p;
    p.Nome = "MVNFCe";
    p.SetVersao("7.12.0.0");
    p.RealizaPreVenda = true;
    // Looks for an exact line anywhere in the report, so the checks do not depend on the position
    // of each entry.
    auto tem = [](const std::vector<std::string>& l, const std::string& linha) {
        return std::find(l.begin(), l.end(), linha) != l.end();
    };
    const std::vector<std::string> l48 = LinhasConfiguracaoPAF(p, 48);
    EXPECT_EQ(l48[1], "<ce>PARÂMETROS DE CONFIGURAÇÃO</ce>");
    EXPECT_TRUE(tem(l48, ".........Nome Comercial: MVNFCe"));
    EXPECT_TRUE(tem(l48, ".................Versão: 7.12.0.0"));
    EXPECT_TRUE(tem(l48, "....conforme definido no inciso II do art. 1º: S"));
    EXPECT_TRUE(tem(l48, ".ITEM 1: Bar,Restaurante e Similar c/ balança: N"));
    EXPECT_TRUE(tem(l48, "......Perfils Atendidos" "W/X/Y/Z"));
    // The introductory paragraph is wrapped at word ends, and this is its first line at 48
    // columns.
    EXPECT_EQ(l48[4], "Todas as parametrizações relacionadas neste");
    for (const std::string& linha : l48) {
        // Only running text is held to the width here. Lines that start with a markup tag or with
        // the dot fill are left out of the check.
        if (!linha.starts_with("<") && !linha.starts_with("...")) {
            EXPECT_LE(platform::util::Length(linha), 48u) << linha;
        }
    }
    // A label longer than its width is cut to it.
    const std::vector<std::string> l40 = LinhasConfiguracaoPAF(p, 40);
    EXPECT_TRUE(tem(l40, "Alinea a: Totalização dos valores da : N"));
    // Eight columns less paper take eight dots away: the label had nine in front at 48 columns and
    // has one at 40.
    EXPECT_TRUE(tem(l40, ".Nome Comercial: MVNFCe"));
}

// The common station for the register tests: a signing key, an auxiliary file with the program's
// identity, and two products. REFRIGERANTE, product 2702, has stock in two locations, which makes
// two rows of it wherever stock is listed.
class Registros : public pos::testing::Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        ead.ChavePrivadaPadrao = Chaves().privada;
        aac.SetNomeArquivoAux(pasta.File("config_paf.mvpdv"));
        // Supplies the key of the auxiliary file on request. It is set before SalvarArquivo so
        // that the first save already finds it.
        aac.OnGetChave = [](std::string& c) { c = "abcdefghijklmnop1234"; };
        aac.IdentPAF().Empresa.SetCNPJ("11222333000181");
        aac.IdentPAF().Empresa.SetIE("110042490114");
        // The accents are there on purpose: the N1 record has to show the name in capitals without
        // them.
        aac.IdentPAF().Empresa.RazaoSocial = "Soluções Demonstração";
        aac.IdentPAF().Paf.Nome = "MVNFCe";
        aac.IdentPAF().Paf.SetVersao("7.12.0.0");
        aac.IdentPAF().NumeroLaudo = "ABC1234567";
        // Saved after the whole identity is filled in, so the auxiliary file on disk holds the
        // same values as the object.
        aac.SalvarArquivo();
        // Only title and text are kept here, without the notice type, so the expected strings have
        // two parts.
        dm.Aviso = [this](const std::string& t, const std::string& titulo, const std::string&) {
            avisos.push_back(titulo + "|" + t);
        };
        // Two products taxed 18 %, with the stock of two locations.
        Sql({"INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) VALUES (91, "
             "'TRIBUTADO 18%', 'N', 18, 'TRI')",
             "INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (91, 'UN')",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, VALOR_PRO, PRECO_PRAZO_PRO, CODIGO_BARRA_PRO, "
             "CODIGO_UNIDADE_SAIDA, ICMS_CF_EST, TIPO_PRODUCAO) VALUES (2701, 'ARROZ BRANCO TIPO 1 5KG', "
             "'ARROZ BRANCO 5KG', 27.90, 29.90, '7896006711117', 91, 91, 'T')",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, VALOR_PRO, PRECO_PRAZO_PRO, CODIGO_BARRA_PRO, "
             "CODIGO_UNIDADE_SAIDA, ICMS_CF_EST, TIPO_PRODUCAO) VALUES (2702, 'REFRIGERANTE COLA LATA 350ML', "
             "'REFRIGERANTE LATA 350ML', 4.50, 4.80, '7894900011517', 91, 91, 'T')",
             "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE, ESTOQUE_INICIAL) VALUES (2701, 1, "
             "1, 40, 40)",
             "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE, ESTOQUE_INICIAL) VALUES (2702, 1, "
             "1, 240, 240)",
             "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE, ESTOQUE_INICIAL) VALUES (2702, 1, "
             "2, 12, 12)"});
    }
    struct ParChaves {
        std::string publica, privada;
    };
    // The pair is made on the first call and then kept for the whole process, so the signing in
    // SetUp and the check in Assinado use matching halves in every test.
    static const ParChaves& Chaves() {
        static const ParChaves par = [] {
            ParChaves k;
            fiscal::paf::TOrviEAD e;
            e.GerarChaves(k.publica, k.privada);
            return k;
        }();
        return par;
    }
    // Verifies with a fresh object that has only the public key, so nothing left in the signing
    // object can influence the result.
    bool Assinado(const std::string& arquivo) {
        fiscal::paf::TOrviEAD v;
        v.OnGetChavePublica = [](std::string& c) { c = Chaves().publica; };
        return v.VerificarEADArquivo(arquivo);
    }
    fiscal::paf::TOrviEAD ead;
    fiscal::paf::TOrviAAC aac;
    TdmRegistrosdoPaf registros{dm};
};

// Follows one call of Gera_RegistroN to all the places its result goes: the list file, the coupon
// footer, the auxiliary data and the notice.
TEST_F(Registros, ListOfAuthenticatedFilesHasItsRecordsInOrder) {
    TMovimentoPAF m(dm, registros, &aac, &ead);
    devices::ecf::TOrviECF impressora;
    // The printer is optional and is attached here so that the call also has a footer to fill.
    m.ECF = &impressora;
    // Listed out of order; the list is sorted by upper-cased name.
    m.Identidade.ArquivosAutenticados = {"MVPDV.exe", "mvbalcao.exe", "MVNFe.exe"};
    // The files must exist before the call, and each has its own content so that their digests
    // differ and a mixed-up pair would show.
    for (const auto& n : m.Identidade.ArquivosAutenticados) pos::testing::Escreve(pasta.File(n), "conteudo " + n);
    const std::string md5 = m.Gera_RegistroN(pasta.Path());
    // The coupon footer's MD5 line is the list's digest and a line feed.
    EXPECT_EQ(impressora.ECF().InfoRodapeCupom().MD5(), md5 + "\n");
    // The digest returned above is that of this list file, not of any single program.
    const std::string texto = Le(pasta.File("MVPDvGen.txt"));
    bool crlf = false;
    std::vector<std::string> l = LinhasCRLF(texto, crlf);
    EXPECT_TRUE(crlf);
    // Asserted because the lines are indexed below.
    ASSERT_EQ(l.size(), 7u);  // N1, N2, three N3, N9, EAD
    // Fixed widths: the tag, 14 for the CNPJ, 14 for the state registration, 14 for an absent
    // municipal one, and 50 for the name, here 21 letters and 29 blanks.
    EXPECT_EQ(l[0], "N1" "11222333000181" "110042490114  " "              " +
                        std::string("SOLUCOES DEMONSTRACAO") + std::string(29, ' '));
    EXPECT_EQ(l[1], "N2" "ABC1234567" "MVNFCE" + std::string(44, ' ') + "71200     ");
    // The order follows the upper-cased names. Sorted as they are written, mvbalcao.exe would come
    // last, since small letters follow capitals in byte order.
    const std::string nomes[] = {"MVBALCAO.EXE", "MVNFE.EXE", "MVPDV.EXE"};
    const std::string arquivos[] = {"mvbalcao.exe", "MVNFe.exe", "MVPDV.exe"};
    for (int i = 0; i < 3; ++i) {
        // Two characters of tag, 50 of name and 32 of MD5 make 84, so the digest begins at
        // position 52.
        ASSERT_EQ(l[2 + i].size(), 84u);
        EXPECT_EQ(l[2 + i].substr(0, 52), "N3" + nomes[i] + std::string(50 - nomes[i].size(), ' '));
        // The record shows the name in capitals, but the digest has to be read through the name as
        // it is on disk, hence the second array.
        EXPECT_EQ(l[2 + i].substr(52), ead.MD5FromFile(pasta.File(arquivos[i])));
    }
    // The closing record counts the N3 lines in six digits, here three.
    EXPECT_EQ(l[5], "N9" "11222333000181" "110042490114  " "000003");
    EXPECT_TRUE(l[6].starts_with("EAD"));
    EXPECT_TRUE(Assinado(pasta.File("MVPDvGen.txt")));
    // The digest is taken from the finished file, signature line included, so any later change to
    // the file would make it stale.
    EXPECT_EQ(md5, ead.MD5FromFile(pasta.File("MVPDvGen.txt")));
    // The same digest is kept in the auxiliary data, so the footer, the file and the stored
    // identity agree.
    EXPECT_EQ(aac.IdentPAF().ArquivoListaAutenticados.MD5(), md5);
    EXPECT_EQ(aac.IdentPAF().Paf.PrincipalExe.Nome(), "MVPDV.exe");
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back(), "Arquivo MD5|Arquivo auxiliar MD5 :\r" + pasta.Path() + "MVPDvGen.txt");

    // A listed program that is not there stops the list.
    m.Identidade.ArquivosAutenticados.push_back("Ausente.exe");
    // The missing program raises an exception instead of being left out, because a shorter list
    // would otherwise pass as complete.
    EXPECT_THROW(m.Gera_RegistroN(pasta.Path()), std::runtime_error);
}

// Without a PafEcf.ini in the folder the built-in values apply. Once the file is written, the next
// read takes all three values from it, and the new list replaces the default one rather than
// adding to it.
TEST_F(Registros, IdentityComesFromTheSettings) {
    TIdentidadePAF padrao = LeIdentidadePAF(pasta.Path());
    EXPECT_EQ(padrao.VersaoER, "1.12");
    EXPECT_EQ(padrao.ArquivosAutenticados, (std::vector<std::string>{"MVNFe.exe", "MVPDV.exe", "MVBalcao.exe"}));
    EXPECT_EQ(padrao.PrincipalExe, "MVPDV.exe");
    pos::testing::Escreve(pasta.File("PafEcf.ini"),
                          "[PAF]\nVERSAO_ER=2.01\nARQUIVOS_AUTENTICADOS=MVNFCe.exe; MVNFe.exe\nPRINCIPAL_EXE=MVNFCe.exe\n");
    TIdentidadePAF lido = LeIdentidadePAF(pasta.Path());
    EXPECT_EQ(lido.VersaoER, "2.01");
    // Names are separated by semicolons, and the blank after the semicolon is not part of the
    // name.
    EXPECT_EQ(lido.ArquivosAutenticados, (std::vector<std::string>{"MVNFCe.exe", "MVNFe.exe"}));
    EXPECT_EQ(lido.PrincipalExe, "MVNFCe.exe");
}

// Adds a day's movement to the base station: a cancelled sale with its payment, and a budget with
// two lines and one log entry. The sale carries -1.50 both in its header and on its item, because
// the two are treated differently in R04 and R05.
class Movimento : public Registros {
protected:
    void SetUp() override {
        Registros::SetUp();
        // Read once and kept, so the dated rows and the period asked for in the tests are the same
        // day.
        hoje = sys::Date();
        const std::string h = sys::FormatDateTime("yyyy-mm-dd", hoje);
        Sql({"UPDATE CAIXA SET CAMINHO_BANCO = 'localhost:/dados/mv.fdb', R01_NUMERO_SERIE = 'BE0123', "
             "R01_DATAHORA_SB = '2025-01-02 10:20:30', R01_CNPJ_USUARIO = '11222333000181', R01_MF_ADICIONAL = ' ', "
             "R01_NUMERO_USUARIO = 1, CODIGO_NACIONAL_IDENTIFICACAO = 'AB1234' WHERE COD_CAI = 1 AND COD_EMP = 1",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_CLI, TOTAL_VEN, DESCONTO_VEN, "
             "CANCELADA_VEN, CUPOM_FISCAL_VEN, R04_CCF) VALUES (9001, 1, 1, '" + h + "', 1, 21.50, -1.50, 1, 77, 5)",
             "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO) VALUES "
             "(9001, 1, 2702, 1, 2, 10, -1.50, 1)",
             "INSERT INTO MEIOS_PAGAMENTOS_ECF (CODIGO, COO, CCF, GNF, COD_CAI, COD_EMP, MEIO_PAGAMENTO, VALOR_PAGO, "
             "DATA, TIPO_DOCUMENTO) VALUES (8001, 77, 5, 0, 1, 1, 'DINHEIRO', 21.50, '" + h + "', 'CUPOM FISCAL')",
             "INSERT INTO ORCAMENTO (CODIGO, SEQUENCIA_DAV, COD_EMP, DATA, COD_CLI, TOTAL, STATUS, COO, COD_CAI, "
             "COO_VENDA) VALUES (501, 42, 1, '" + h + "', 1, 9.00, 0, 0, 1, 0)",
             "INSERT INTO ITENS_ORCAMENTO (CODIGO, ORDEM, COD_PRO, DESCONTO, COD_EMP, QUANT, VALOR, CANCELADO, "
             "DATA_INCLUSAO) VALUES (501, 1, 2702, 0, 1, 2, 4.50, 0, '" + h + "')",
             "INSERT INTO ITENS_ORCAMENTO (CODIGO, ORDEM, COD_PRO, DESCONTO, COD_EMP, QUANT, VALOR, CANCELADO, "
             "DATA_INCLUSAO) VALUES (501, 2, 2701, 0, 1, 0, 27.90, 1, '" + h + "')",
             "INSERT INTO ITENS_ORCAMENTO_LOG (CODIGO, ORDEM, COD_PRO, DESCONTO, COD_EMP, QUANT, VALOR, CANCELADO, "
             "DATA_ALT, HORA_ALT, TIPO) VALUES (501, 2, 2701, 0, 1, 1, 27.90, 1, '" + h + "', '10:00:00', 'C')"});
    }
    TDateTime hoje = 0;
};

// A database path of blanks only counts as not configured. The call then returns an empty name
// after a single notice, and no file is created.
TEST_F(Movimento, UnconfiguredRegisterWritesNothing) {
    Sql({"UPDATE CAIXA SET CAMINHO_BANCO = '  ' WHERE COD_CAI = 1"});
    TMovimentoPAF m(dm, registros, &aac, &ead);
    EXPECT_EQ(m.GeraMovimento(1, hoje, hoje, "", 0), "");
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0], "MVPDV|Caixa desejado não configurado");
    EXPECT_FALSE(sys::FileExists(m.PastaArquivos() + NomeArquivoMovimento(0, hoje, hoje, "", "")));
}

// Checks the file on disk first and then the record objects, where single fields can be read
// without cutting up text.
TEST_F(Movimento, RegistersFileOfThePeriod) {
    TMovimentoPAF m(dm, registros, &aac, &ead);
    std::vector<std::string> passos;
    // Progress texts are collected in order. The first and the last one show that the run went
    // from the opening message through to the S records.
    m.Progresso = [&](const std::string& p) { passos.push_back(p); };
    const std::string arquivo = m.GeraMovimento(1, hoje, hoje, "", 0);
    // The same naming function gives the expected name. Kind 0 uses neither the national code nor
    // the serial number, so both are passed empty.
    ASSERT_EQ(arquivo, m.PastaArquivos() + NomeArquivoMovimento(0, hoje, hoje, "", ""));
    EXPECT_EQ(avisos.back(), "Atenção|Arquivo " + arquivo + " gerado com sucesso");
    EXPECT_EQ(passos.front(), "Gerando Registros do PAF-ECF");
    EXPECT_EQ(passos.back(), "Gerando Registros S2, S3");
    // The signature is checked on the file as it lies on disk, before any other call can build it
    // again.
    EXPECT_TRUE(Assinado(arquivo));
    bool crlf = false;
    std::vector<std::string> l = LinhasCRLF(Le(arquivo), crlf);
    EXPECT_TRUE(crlf);
    // The identification record must come first and the signature last, as the latter covers what
    // is written before it.
    EXPECT_TRUE(l.front().starts_with("U1")) << l.front();
    EXPECT_TRUE(l.back().starts_with("EAD"));

    // MontaMovimento returns the same path as GeraMovimento and leaves the records in m.PAF, which
    // all the checks below read.
    ASSERT_EQ(m.MontaMovimento(1, hoje, hoje, "", 0), arquivo);

    // R04/R05: the cancelled sale and its surcharged item.
    auto& r01 = *m.PAF.PAF_R.RegistroR01().Items(0);
    EXPECT_EQ(r01.NUM_FAB, "BE0123");
    // The requirement version 1.12 is written as four digits without the point, 0112.
    EXPECT_EQ(r01.ER_PAF_ECF, "0112");
    ASSERT_EQ(r01.RegistroR04().Count(), 1);
    const auto& r04 = *r01.RegistroR04().Items(0);
    EXPECT_EQ(r04.CANC, "S");
    // The header's discount of -1.50 appears here without its sign, whereas on the item below the
    // negative value is turned into a surcharge.
    EXPECT_EQ(r04.SUB_DESCTO, Currency::FromString("1,50"));
    ASSERT_EQ(r04.RegistroR05.Count(), 1);
    const auto& r05 = *r04.RegistroR05.Items(0);
    EXPECT_EQ(r05.DESCTO_ITEM, Currency());
    EXPECT_EQ(r05.ACRES_ITEM, Currency::FromString("1,50"));
    // 2 x 10 = 20, without the surcharge of 1,50, by the rule of DescontoItemR05.
    EXPECT_EQ(r05.VL_TOT_ITEM, Currency(20));
    EXPECT_EQ(r05.IND_CANC, "S");
    // The payment row reaches this sale through the coupon numbers they share, 77 and 5.
    ASSERT_EQ(r04.RegistroR07.Count(), 1);
    EXPECT_EQ(r04.RegistroR07.Items(0)->MP, "DINHEIRO");

    // A2 from the payment row; P2 twice per product, the second at the term price.
    ASSERT_EQ(m.PAF.PAF_A.RegistroA2.Count(), 1);
    EXPECT_EQ(m.PAF.PAF_A.RegistroA2.Items(0)->TIPO_DOC, "1");
    const auto& p2 = m.PAF.PAF_P.RegistroP2;
    // Asserted before the first two rows are read. Their number is even because each product
    // appears with its cash price and then with its term price.
    ASSERT_GE(p2.Count(), 2);
    EXPECT_EQ(p2.Count() % 2, 0);
    EXPECT_EQ(p2.Items(0)->VL_UNIT, Currency::FromString("27,90"));
    EXPECT_EQ(p2.Items(1)->VL_UNIT, Currency::FromString("29,90"));
    EXPECT_EQ(p2.Items(0)->ST, "T");

    // D2 with COO and COO_DFV "0": no printer; D3 price x quantity; D4 valid.
    ASSERT_EQ(m.PAF.PAF_D.RegistroD2.Count(), 1);
    const auto& d2 = *m.PAF.PAF_D.RegistroD2.Items(0);
    // The budget's number 42 comes out in the 13 digits of NumeroDAV.
    EXPECT_EQ(d2.NUM_DAV, "0000000000042");
    EXPECT_EQ(d2.NUM_FAB, "");
    EXPECT_EQ(d2.NUMERO_ECF, "");
    EXPECT_EQ(d2.TIT_DAV, "Orcamento");
    // Cancelled budget lines are listed too, so both items appear. The first is worth 2 x 4,50 =
    // 9.
    ASSERT_EQ(d2.RegistroD3.Count(), 2);
    EXPECT_EQ(d2.RegistroD3.Items(0)->VL_UNIT, Currency::FromString("4,50"));
    EXPECT_EQ(d2.RegistroD3.Items(0)->VL_TOTAL, Currency(9));
    EXPECT_EQ(d2.RegistroD3.Items(1)->IND_CANC, "S");
    EXPECT_EQ(d2.RegistroD3.Items(1)->VL_TOTAL, Currency());  // quantity 0: no division
    // The one row of the change log belongs to this budget and gives one D4, with its type C
    // carried over.
    ASSERT_EQ(d2.RegistroD4.Count(), 1);
    EXPECT_TRUE(d2.RegistroD4.Items(0)->RegistroValido);
    EXPECT_EQ(d2.RegistroD4.Items(0)->TIP_ALT, "C");

    // iTag 1 names the file by the national code and the padded serial.
    EXPECT_EQ(m.MontaMovimento(1, hoje, hoje, "2702", 1),
              m.PastaArquivos() + "AB123400000000BE0123" + sys::FormatDateTime("ddmmyyyy", hoje) + ".TXT");
    // Only product 2702 was asked for, and its two stock locations give two rows with the same bar
    // code.
    EXPECT_EQ(m.PAF.PAF_E.RegistroE2.Count(), 2);
    for (int i = 0; i < m.PAF.PAF_E.RegistroE2.Count(); ++i)
        EXPECT_EQ(m.PAF.PAF_E.RegistroE2.Items(i)->COD_MERC, "7894900011517");
}

// The checks for outside changes are stored procedures, so replacing them by ones that always
// answer S simulates a tampered database without touching a row.
TEST_F(Movimento, RowChangedOutsideTheProgramIsMarked) {
    Sql({"ALTER PROCEDURE SP_VERIFICA_ALTERACAO_R05 (CODEMP INTEGER, CODCAI INTEGER, CODPRO INTEGER, CODVEN "
         "INTEGER, ORDEM INTEGER) RETURNS (ALTERADO CHAR(1)) AS BEGIN ALTERADO = 'S'; SUSPEND; END",
         "ALTER PROCEDURE SP_VERIFICA_INCEXC_P1 RETURNS (ALTERADO CHAR(1)) AS BEGIN ALTERADO = 'S'; SUSPEND; END"});
    TMovimentoPAF m(dm, registros, &aac, &ead);
    ASSERT_NE(m.MontaMovimento(1, hoje, hoje, "", 0), "");
    const auto& r04 = *m.PAF.PAF_R.RegistroR01().Items(0)->RegistroR04().Items(0);
    // The mark stays with the record it concerns: the item turns invalid while the sale above it
    // remains valid, as only the R05 check was replaced.
    EXPECT_TRUE(r04.RegistroValido);
    EXPECT_FALSE(r04.RegistroR05.Items(0)->RegistroValido);
    // An added or removed row has no record of its own to mark, so the answer of the P1 check is
    // shown on the U1 record.
    EXPECT_TRUE(m.PAF.PAF_U.RegistroU1.InclusaoExclusao);
}

// Account 7001 is open and has two items moved from table 3, one of them cancelled. Account 7002
// is closed and has a coupon number.
TEST_F(Registros, OpenTableAccountListsItsItems) {
    Sql({"INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, STATUS, DATA_ABERTURA, HORA_ABERTURA, TOTAL) "
         "VALUES (7001, 5, 1, 1, 0, CURRENT_DATE, '12:00:00', 9)",
         "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, STATUS, DATA_ABERTURA, HORA_ABERTURA, TOTAL, "
         "COO) VALUES (7002, 6, 1, 1, 1, CURRENT_DATE, '12:00:00', 4.5, 88)",
         "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_EMP, COD_PRO, QUANT, VALOR, CANCELADO, CONTA_ORIGEM) "
         "VALUES (7001, 1, 1, 2702, 2, 4.5, 0, 3)",
         "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_EMP, COD_PRO, QUANT, VALOR, CANCELADO, CONTA_ORIGEM) "
         "VALUES (7001, 2, 1, 2701, 1, 27.9, 1, 3)",
         "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_EMP, COD_PRO, QUANT, VALOR, CANCELADO) VALUES (7002, "
         "1, 1, 2702, 1, 4.5, 0)"});
    fiscal::paf::TOrviPAF paf;
    // The builder writes into the object behind this pointer, so it must be set before any Monta
    // call.
    registros.PAF = &paf;
    registros.MontaRegistrosS(sys::Date(), sys::Date());
    ASSERT_EQ(paf.PAF_S.RegistroS2.Count(), 2);
    EXPECT_EQ(paf.PAF_S.RegistroS2.Items(0)->SITU, "A");
    // The cancelled item of an open account is counted as well.
    EXPECT_EQ(paf.PAF_S.RegistroS2.Items(0)->RegistroS3.Count(), 2);
    EXPECT_EQ(paf.PAF_S.RegistroS2.Items(1)->SITU, "F");
    EXPECT_EQ(paf.PAF_S.RegistroS2.Items(1)->COO_CM, "88");
    // Account 7002 does have an item in the database, but items are listed only while the account
    // is open.
    EXPECT_EQ(paf.PAF_S.RegistroS2.Items(1)->RegistroS3.Count(), 0);

    // The transfers report of the open account.
    const std::vector<std::string> l = LinhasTransferenciaMesas(dm);
    // The origin comes from the item and the destination from its account, both in three digits.
    // Descriptions are cut to 15 characters, the price is the unit price of 4,50 and not the 9,00
    // of the line, and a cancelled item has its mark on a line of its own.
    const std::vector<std::string> esperado{"<n><ce>Transferências entre Mesas</ce></n>",
                                            " ",
                                            "Mesa Origem: 003   Mesa Destino: 005",
                                            std::string(40, '-'),
                                            "Item          Descrição          Qtd       Valor",
                                            std::string(40, '-'),
                                            "7894900011517 REFRIGERANTE LA    2,000      4,50",
                                            "7896006711117 ARROZ BRANCO 5K    1,000     27,90",
                                            "              CANCELADO",
                                            " "};
    EXPECT_EQ(l, esperado);
}

// The text of product codes limits the stock rows: 2701 alone leaves only its bar code in the
// list.
TEST_F(Registros, PartialStockListIsBound) {
    fiscal::paf::TOrviPAF paf;
    registros.PAF = &paf;
    registros.MontaE_Estoque("2701");
    for (int i = 0; i < paf.PAF_E.RegistroE2.Count(); ++i)
        EXPECT_EQ(paf.PAF_E.RegistroE2.Items(i)->COD_MERC, "7896006711117");
    registros.MontaE_Estoque("");
    const int todos = paf.PAF_E.RegistroE2.Count();
    // An empty text means all products, and the three rows are one for 2701 and two for 2702, as
    // stock is listed per location.
    EXPECT_EQ(todos, 3);
    // Text that is not a list of codes is refused before it can reach the query, by the same rule
    // as in CodigosProdutos.
    EXPECT_THROW(registros.MontaE_Estoque("2701) OR (1=1"), std::invalid_argument);
}

// Two registers have a coupon 55 on the same day, so the number alone does not identify the sale.
// Stock control is switched on for the product and location 1 is set as the sales location, since
// the returned quantity has to go there.
TEST_F(Registros, CancelledCouponCancelsOnlyThisRegistersSaleAndGivesTheStockBack) {
    Sql({"UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S' WHERE COD_PRO = 2702",
         "UPDATE PARAMETROS SET CODIGO_LOCAL_ESTOQUE_VENDAS = 1 WHERE COD_EMP = 1",
         "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_CLI, TOTAL_VEN, CANCELADA_VEN, "
         "CUPOM_FISCAL_VEN) VALUES (9101, 1, 1, CURRENT_DATE, 1, 9, 0, 55)",
         "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_CLI, TOTAL_VEN, CANCELADA_VEN, "
         "CUPOM_FISCAL_VEN) VALUES (9102, 1, 2, CURRENT_DATE, 1, 9, 0, 55)",
         "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO) VALUES "
         "(9101, 1, 2702, 1, 2, 4.5, 0, 0)",
         "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO) VALUES "
         "(9102, 1, 2702, 1, 2, 4.5, 0, 0)"});
    // Returns the code of the cancelled sale, or 0 when the register has no open sale with that
    // coupon.
    EXPECT_EQ(CancelaVendaDoCupom(dm, 55), 9101);
    EXPECT_EQ(Um("SELECT CANCELADA_VEN FROM VENDAS WHERE COD_VEN = 9101"), "1");
    // The items carry a mark of their own for a cancelled sale, apart from the one for a single
    // cancelled item, and both tables must agree.
    EXPECT_EQ(Um("SELECT VENDA_CANCELADA FROM ITENS_VENDA WHERE COD_VEN = 9101"), "1");
    EXPECT_EQ(Um("SELECT CANCELADA_VEN FROM VENDAS WHERE COD_VEN = 9102"), "0");  // another register's coupon
    // 240 plus the 2 sold gives 242. With register 2's sale returned as well it would be 244. The
    // text is converted first, so the number of decimals in it does not matter.
    EXPECT_EQ(Currency::FromString(Um("SELECT ESTOQUE FROM ESTOQUE WHERE COD_PRO = 2702 AND COD_EMP = 1 AND "
                                      "CODIGO_LOCAL_ESTOQUE = 1")),
              Currency(242));
    // Once cancelled it is not found (nor its stock given back) again.
    EXPECT_EQ(CancelaVendaDoCupom(dm, 55), 0);
}

}  // namespace
}  // namespace pos::paf

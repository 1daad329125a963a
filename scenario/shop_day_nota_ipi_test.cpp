// An NF-e with IPI and a discount from the back office, on a fresh demo station: the shop
// turned to the normal regime in its company register (the register shows the products'
// CST IPI only then) and its sale CFOP without CSOSN in the CFOP register; first a note with
// IPI 10 % typed on the rice while its CST IPI is the demo's 53 (not taxed): no IPI in the
// note, its book or the authorised NF-e (IPINT); then its rice's IPI made taxed (50) in the product register, then an invoice
// of three bags with IPI 10 % typed on the item and a discount of 3,33 on "Totais", finished
// (its exits-book record shown and closed) and sent. The note's total, its book record and
// lines ("Gerar Sintegra" ticked in the settings) and the authorised NF-e's vNF are one figure; the item's IPI is its goods (vBC = vProd)
// times its rate.

#include "scenario/harness.h"
#include "scenario/notas_retaguarda.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoNotaIpi = {};

// What the first <tag> in `xml` holds (its text, or its elements).
std::string Tag(const std::string& xml, const std::string& tag) {
    const auto a = xml.find("<" + tag + ">");
    if (a == std::string::npos) return {};
    const auto b = xml.find("</" + tag + ">", a);
    return b == std::string::npos ? std::string() : xml.substr(a + tag.size() + 2, b - a - tag.size() - 2);
}

// Three bags with IPI 10 % typed and a discount of 3,33 in a new invoice, finished (the
// exits-book record shown and closed); the note's code, total, IPI and goods.
Rows NotaDeTresSacosComIpi(const Station& st, Program& ret, const std::string& barras) {
    DigitaNota(ret, "2", "1", barras, true, true, "3,33", {}, "10");
    const Rows n = Sql(st, "SELECT FIRST 1 COD_NF, CAST(VALOR_TOTAL_NF AS NUMERIC(18,2)), "
                           "CAST(VALOR_IPI_NF AS NUMERIC(18,2)), CAST(VALOR_TOTAL_PROD_NF AS NUMERIC(18,2)) "
                           "FROM NOTA_FISCAL ORDER BY COD_NF DESC");
    Expect(!n.empty(), "the note finished");
    return n;
}

// The DANFE's preview after the send, its picture taken, closed, then the invoice.
void FechaDanfeENota(Program& ret, const std::string& foto) {
    Espera(ret, R"(\| PreviewForm [^\n]*\[active\])", "the DANFE's preview");
    ret.Shot(foto);
    FechaJanelas(ret, {"PreviewForm"});
    Mensagens(ret, R"(\| TFrmNotaFiscal[^\n]*\[active\])", "the invoice after the DANFE");
    ret.Click("BtnSair");
    MensagensAteSumir(ret, R"(\| TFrmNotaFiscal)", "the invoice");
}

TEST_F(ShopDay, NotaComIpiEDescontoIgualNaNotaNoLivroENoDocumento) {
    Station& st = *station_;
    Steps steps(kAindaNaoNotaIpi, {&ret});
    const std::string barras = BarrasDaNota(st);
    const std::string pasta = PastaAutorizadas(st, CnpjDaDemo(st));

    steps.Run("nota com ipi: a empresa no lucro real pelo seu cadastro", [&] {
        EntraNaRetaguarda(st, ret);
        ret->Click("Cadastros > Empresa");
        Espera(*ret, R"(\| TFrmCadEmp[^\n]*\[active\])", "the company register");
        ret->Click("BtnCancelar");  // it opens on a new company
        MensagensAgora(*ret);
        ret->Click("BtnConsultar");
        Espera(*ret, R"(\| TFrmConsEmp[^\n]*\[active\])", "the company lookup");
        ret->Click("BtnOK");
        Espera(*ret, R"(MERCADO DEMONSTRA)", "the demo company listed");
        ret->Click("BtnLocalizar");
        Espera(*ret, R"(\| TFrmCadEmp[^\n]*\[active\])", "the company register again");
        ret->Click("BtnAlterar");
        ret->Click("Parâmetros");
        ret->Click("ComboTipoEmp");
        ret->Keys("{Up}{Up}{Down}{Enter}");
        Espera(*ret, "ComboTipoEmp: LUCRO REAL", "the normal regime chosen");
        ret->Click("BtnGravar");
        const std::string m = Junta(MensagensAgora(*ret));
        const Rows e = Sql(st, "SELECT TIPO_EMP FROM EMPRESA WHERE COD_EMP = 1");
        Expect(!e.empty() && e[0][0] == "1", "the company saved in the normal regime:\n" + m);
        ret->Click("BtnSair");
        MensagensAteSumir(*ret, R"(\| TFrmCadEmp)", "the company register");
    });
    steps.Run("nota com ipi: a venda 5102 sem CSOSN no cadastro de CFOP", [&] {
        // The normal regime's items carry a CST: the CFOP the Simples preset marked goes without CSOSN.
        ret->Click("Cadastros > CFOP");
        Espera(*ret, R"(\| TFrmCadCFOP[^\n]*\[active\])", "the CFOP register");
        MensagensAgora(*ret);
        ret->Click("BtnCancelar");  // it opens on a new CFOP
        MensagensAgora(*ret);
        ret->Click("BtnConsultar");
        Espera(*ret, R"(\| TFrmConsTabela [^\n]*\[active\])", "the CFOP lookup");
        ret->Click("ComboCons");
        ret->Keys("{Home}{Down}{Down}{Enter}");
        Espera(*ret, "ComboCons: Código", "the search by code");
        Digita(*ret, "EdtCons", "5102");
        ret->Click("BtnOK");
        Espera(*ret, R"(\[\d+\*?\]: 5102 \|)", "the CFOP 5102 listed");
        ret->Click("BtnLocalizar");
        EsperaSumir(*ret, R"(\| TFrmConsTabela )", "the CFOP lookup");
        Espera(*ret, R"(cod_cfo: 5102)", "the CFOP shown");
        ret->Click("BtnAlterar");
        MensagensAgora(*ret);
        Espera(*ret, R"(CheckCSOSN: Usar CSOSN \[x\])", "the Simples preset's CSOSN mark");
        ret->Click("CheckCSOSN");
        Espera(*ret, R"(CheckCSOSN: Usar CSOSN \[ \])", "the CSOSN mark cleared");
        ret->Click("BtnGravar");
        const std::string m = Junta(MensagensAgora(*ret));
        const Rows c = Sql(st, "SELECT USA_CSOSN FROM CFOP WHERE COD_CFO = 5102");
        Expect(!c.empty() && c[0][0] == "N", "the CFOP saved without CSOSN:\n" + m);
        ret->Click("BtnSair");
        MensagensAteSumir(*ret, R"(\| TFrmCadCFOP)", "the CFOP register");
        Expect(ret->Stop(), "the back office ended");
        ret.reset();
    });
    steps.Run("nota com ipi: o IPI digitado no arroz não tributado (53) fica fora da nota", [&] {
        // Signed in again: the session reads the company's regime. The demo's rice is not taxed by IPI.
        EntraNaRetaguarda(st, ret);
        const Rows p = Sql(st, "SELECT CST_IPI FROM PRODUTO WHERE COD_PRO = 2701");
        Expect(!p.empty() && p[0][0] == "53", "the demo's rice under CST IPI 53");
        Expect(!barras.empty(), "the demo's product 2701");
        LigaGerarSintegra(*ret);
        const std::vector<std::string> antes = FindFiles(pasta, R"(\d{44}-nfe\.xml$)");
        const Rows n = NotaDeTresSacosComIpi(st, *ret, barras);
        const double mercadoria = Db(n[0][3]);
        Expect(Db(n[0][2]) == 0, "no IPI in the note, though 10 % was typed: " + n[0][2]);
        ret->Click("Totais");
        Espera(*ret, "EdtIPI: 0,00", "no IPI on the note's \"Totais\"");
        ret->Shot("nota-ipi-00-totais-sem-ipi");
        Expect(std::fabs(Db(n[0][1]) - (mercadoria - 3.33)) < 0.005, "the note's total " + n[0][1]);
        const Rows livro = Sql(st, "SELECT CAST(R.VALOR_TOTAL AS NUMERIC(18,2)) FROM REGISTRO_LIVRO_SAIDAS R "
                                   "WHERE R.CODIGO_SAIDA = :N",
                               {{"N", n[0][0]}});
        Expect(livro.size() == 1 && livro[0][0] == n[0][1], "the exits book carries the note's total " + n[0][1]);
        double segundos = 0;
        const std::string x = ReadFile(EnviaEEsperaAutorizada(*ret, pasta, antes, segundos));
        Expect(x.find("<cStat>100</cStat>") != std::string::npos, "the NF-e authorised");
        Expect(Tag(x, "IPINT") == "<CST>53</CST>" && Tag(x, "IPITrib").empty(),
               "the item's IPI group is IPINT 53: " + Tag(x, "IPI"));
        const std::string totais = Tag(x, "ICMSTot");
        Expect(Tag(totais, "vIPI") == "0.00" && std::fabs(Db(Tag(totais, "vNF")) - Db(n[0][1])) < 0.005,
               "the authorised document's IPI is none and its total the note's: " + totais);
        FechaDanfeENota(*ret, "nota-ipi-00-danfe-sem-ipi");
        Expect(ret->Stop(), "the back office ended");
        ret.reset();
    });
    steps.Run("nota com ipi: o IPI do arroz tributado (50) no cadastro do produto", [&] {
        // Signed in again: the session reads the company's regime.
        EntraNaRetaguarda(st, ret);
        ret->Click("Produtos");
        Espera(*ret, R"(\| TFrmCadProduto [^\n]*\[active\])", "the product form");
        ret->Click("BtnCancelar");  // it opens on a new product
        MensagensAgora(*ret);
        ret->Click("BtnConsultar");
        Espera(*ret, R"(\| TFrmConsProd[^\n]*\[active\])", "the product look-up");
        Digita(*ret, "EdtCons", "2701");
        ret->Click("BtnOk");
        Espera(*ret, R"(\[\d+\*?\]: 2701 \|)", "the rice listed");
        ret->Click("BtnLocalizar");
        EsperaSumir(*ret, R"(\| TFrmConsProd)", "the product look-up");
        // The product found is shown being altered.
        Espera(*ret, R"(EdtNome: ARROZ)", "the rice in the register");
        ret->Click("Fiscal");
        ret->Click("edtcst_ipi");
        ret->Keys("{Home}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}");
        Espera(*ret, "edtcst_ipi: 50 - Saída tributada", "the taxed IPI situation chosen");
        ret->Click("BtnGravar");
        // The save asks where the product is printed, as it does for every save.
        Espera(*ret, R"(\| TFrmDefProduto[^\n]*\[active\])", "the product's specifications");
        ret->Click("BtnConcluir");
        EsperaSumir(*ret, R"(\| TFrmDefProduto)", "the product's specifications");
        const std::string m = Junta(MensagensAgora(*ret));
        const Rows p = Sql(st, "SELECT CST_IPI FROM PRODUTO WHERE COD_PRO = 2701");
        Expect(!p.empty() && p[0][0] == "50", "the product saved with CST IPI 50:\n" + m);
        ret->Click("BtnSair");
        MensagensAteSumir(*ret, R"(\| TFrmCadProduto)", "the product form");
    });
    steps.Run("nota com ipi: 3 sacos com IPI de 10 % e desconto de 3,33, autorizada", [&] {
        Expect(!barras.empty(), "the demo's product 2701");
        LigaGerarSintegra(*ret);  // finished notes then write their book record (ticked already: kept)
        const std::vector<std::string> antes = FindFiles(pasta, R"(\d{44}-nfe\.xml$)");
        const Rows n = NotaDeTresSacosComIpi(st, *ret, barras);
        const std::string cod = n[0][0];
        // The goods of three bags at the rice's price, their IPI at 10 %, less the discount.
        const double mercadoria = Db(n[0][3]), ipi = std::round(mercadoria * 10) / 100;
        Expect(std::fabs(Db(n[0][2]) - ipi) < 0.005, "the note's IPI " + n[0][2] + " is 10 % of its goods " + n[0][3]);
        Expect(std::fabs(Db(n[0][1]) - (mercadoria + ipi - 3.33)) < 0.005, "the note's total " + n[0][1]);
        const Rows livro = Sql(st, "SELECT CAST(R.VALOR_TOTAL AS NUMERIC(18,2)), (SELECT CAST(SUM(I.VALOR_TOTAL) AS "
                                   "NUMERIC(18,2)) FROM ITENS_REGISTRO_LIVRO_SAIDAS I WHERE I.CODIGO = R.CODIGO) FROM "
                                   "REGISTRO_LIVRO_SAIDAS R WHERE R.CODIGO_SAIDA = :N",
                               {{"N", cod}});
        Expect(livro.size() == 1 && livro[0][0] == n[0][1] && livro[0][1] == n[0][1],
               "the exits book's record and lines carry the note's total " + n[0][1]);
        ret->Click("BtnEnviarNFe");
        std::string vistas = Junta(MensagensCom(*ret, "Enviar a nota fiscal n."));
        std::string arquivo;
        for (const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(kJanela); arquivo.empty();) {
            for (const std::string& f : FindFiles(pasta, R"(\d{44}-nfe\.xml$)"))
                if (std::find(antes.begin(), antes.end(), f) == antes.end()) arquivo = f;
            if (!arquivo.empty()) break;
            Expect(std::chrono::steady_clock::now() < fim, "the authorised NF-e in " + pasta + "; the boxes:\n" + vistas);
            vistas += Junta(MensagensAgora(*ret));
        }
        const std::string x = ReadFile(arquivo);
        Expect(x.find("<cStat>100</cStat>") != std::string::npos, "the NF-e with IPI authorised");
        const std::string totais = Tag(x, "ICMSTot");
        Expect(std::fabs(Db(Tag(totais, "vNF")) - Db(n[0][1])) < 0.005 && Tag(totais, "vDesc") == "3.33",
               "the authorised document's total and discount are the note's: " + totais);
        const std::string grupo = Tag(x, "IPITrib");
        Expect(Tag(grupo, "CST") == "50" && std::fabs(Db(Tag(grupo, "vBC")) - mercadoria) < 0.005 &&
                   std::fabs(Db(Tag(grupo, "pIPI")) - 10) < 0.00005 &&
                   std::fabs(Db(Tag(grupo, "vBC")) * Db(Tag(grupo, "pIPI")) / 100 - Db(Tag(grupo, "vIPI"))) < 0.005 &&
                   std::fabs(Db(Tag(grupo, "vIPI")) - ipi) < 0.005,
               "vIPI = vBC x pIPI on the goods: " + grupo);
        Expect(Tag(x, "vProd") == Tag(grupo, "vBC"), "the IPI's base is the item's goods");
        FechaDanfeENota(*ret, "nota-ipi-01-danfe");
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario

// Point-of-sale sales into an NF-e on a database made from db/ (the demo's
// four NFC-e sales of today and a few fixtures): the consult by kind, the
// CFOP rule, the item copies and their links claimed by the saved invoice,
// the form offscreen over a real invoice form, and the whole flow through
// the program's start-up on the demo station.
#include <nfeprogram/cons_vendas_cf.h>
#include <nfeprogram/cons_vendas_cf_form.h>
#include <nfeprogram/dm.h>
#include <nfeprogram/forms.h>
#include <nfeprogram/itens_venda_nfe_form.h>
#include <nfeprogram/nota_fiscal.h>
#include <nfeprogram/nota_fiscal_form.h>
#include <nfeprogram/startup.h>

#include <common/dialog.h>
#include <common/em_construcao.h>
#include <common/itens_venda_form.h>
#include <common/login_form.h>
#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/demo_station.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/uitest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "programa_nfe_test.h"

namespace {

namespace ui = platform::ui;
namespace pdb = platform::db;
namespace sys = platform::sys;
using namespace nfeprogram;

// Commits before returning, so the row is there for later queries that run in transactions of
// their own. The commit is the last step: a statement that throws never reaches it.
void Exec(pdb::Database& d, const std::string& sql) {
    pdb::Transaction t(d);
    pdb::TransactionScope s(t);
    pdb::Query q(d, t);
    q.SetSQL(sql);
    q.ExecSQL();
    s.Commit();
}

// Reads one integer from the first column, so it serves for COUNT and MAX and also to look up a
// single code; the binds may be left out when the SQL has no parameter.
std::int64_t Conta(pdb::Database& d, const std::string& sql, const pdb::Binds& b = {}) {
    return pdb::QueryInt(d, sql, b);
}

// Keeps the order the consult returned. A test that cares only about which sales came back has to
// sort the result first.
std::vector<int> Codigos(const std::vector<VendaConsCF>& v) {
    std::vector<int> c;
    for (const auto& x : v) c.push_back(x.codVen);
    return c;
}

// The demo's four NFC-e sales of two days ago (NFC-e 101-104) and, on 2 March 2026:
// 9001 an "ESPELHO" sale of customer 2 (SP) with a cancelled item, 9002 one
// of customer 9 (RJ), 9003 a sale of company 2, 9004 a sale whose seller is
// missing (never listed).
class VendasCF : public ui::testing::UiTest {
protected:
    // Order matters: the base fixture comes first, then the demo scripts that create products,
    // customers and tills, then the updates and sales that name those rows.
    void SetUp() override {
        UiTest::SetUp();
        // Grants every right, so that the calls under test are not stopped by the access check.
        // The hook lives outside the fixture and outlasts it unless TearDown clears it.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        ::db::RunDemoScripts(db(), {"demo/0010_cfop.sql", "demo/0013_fornecedores_clientes.sql",
                                    "demo/0014_venda.sql", "demo/0020_produtos.sql",
                                    "demo/0052_clientes_vendedores.sql", "demo/0089_vendas_nfce_espelho.sql"});
        // The two configured CFOPs for sales without an NFC-e: 5102 for a customer of the
        // company's state, 6102 for one of another state. CfopOfTheCopies expects exactly these
        // values back.
        Exec(db(), "UPDATE PARAMETROS SET CFOP_CUPOM_ESTADO = 5102, CFOP_CUPOM_FORA = 6102 WHERE COD_EMP = 1");
        // Lives in RJ while customer 2 is in SP, which gives the tests one sale on each side of
        // the state rule.
        Exec(db(), "INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ESTRES_CLI, COD_CON) "
                   "VALUES (9, 'F', 'CLIENTE CARIOCA', 'RJ', 1)");
        // Sale 9003 is inserted with till 1 of company 2, so that till has to exist before the
        // loop below.
        Exec(db(), "INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI) VALUES (1, 2, 'CAIXA 001')");
        // The consult hands this serial back as serieEcf; only company 1's till gets it.
        Exec(db(), "UPDATE CAIXA SET R01_NUMERO_SERIE = 'BE0123456789' WHERE COD_CAI = 1 AND COD_EMP = 1");
        // COO 555 is shared on purpose by 9001 and 9003, which belong to different companies, so a
        // search by COO shows whether the company filter works. An nf of 0 is written as NULL,
        // leaving 9001 the only one of these sales with an invoice number.
        struct V { int cod, emp, cli, vend, coo, ccf, nf; } vendas[] = {
            {9001, 1, 2, 1, 555, 77, 900}, {9002, 1, 9, 1, 556, 78, 0}, {9003, 2, 2, 1, 555, 79, 0},
            {9004, 1, 2, 99, 557, 80, 0}};
        for (const auto& v : vendas) {
            // The total of 50 less the discount of 5 gives the 45 paid for sale 9001 further down.
            Exec(db(), "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, DATA_HORA_VEN, COD_USU, COD_CLI, "
                       "COD_VEND, COD_TPV, TOTAL_VEN, DESCONTO_VEN, CANCELADA_VEN, CUPOM_FISCAL_VEN, R04_CCF, "
                       "NUMERO_NOTA_FISCAL) VALUES (" +
                           std::to_string(v.cod) + ", " + std::to_string(v.emp) + ", 1, '2026-03-02', "
                           "'2026-03-02 10:15:00', 1, " + std::to_string(v.cli) + ", " + std::to_string(v.vend) +
                           ", 1, 50, 5, 0, " + std::to_string(v.coo) + ", " + std::to_string(v.ccf) + ", " +
                           (v.nf ? std::to_string(v.nf) : std::string("NULL")) + ")");
            // One live item for each sale: 10 units at 5 make the 50 of the sale's total.
            Exec(db(), "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_EMP, COD_PRO, COD_VEND, QUANT, VALOR, DESCONTO, "
                       "CANCELADO) VALUES (" + std::to_string(v.cod) + ", 1, 1, 2702, 1, 10, 5, 0, 0)");
        }
        // The cancelled second item of 9001. The copies must leave it out, so this sale is
        // expected to yield one item and not two.
        Exec(db(), "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_EMP, COD_PRO, COD_VEND, QUANT, VALOR, DESCONTO, "
                   "CANCELADO) VALUES (9001, 2, 1, 2701, 1, 1, 27.90, 0, 1)");
        Exec(db(), "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (9001, 1, 45)");
        // The sale codes are looked up by NFC-e number instead of being fixed here. Index k holds
        // the sale of NFC-e 101 + k, so nfce_[2] is that of 103.
        for (int n = 101; n <= 104; ++n)
            nfce_.push_back(static_cast<int>(Conta(db(), "SELECT COD_VEN FROM VENDAS WHERE NFCE_NUM = :N", {{"N", n}})));
    }
    // An empty function takes the place of the one that grants everything, so the next test does
    // not inherit open rights.
    void TearDown() override {
        common::DefineVerificaAcesso({});
        UiTest::TearDown();
    }
    pdb::Database& db() { return tdb_.Db(); }
    // Company 1, user 1 and the single day of 2 March 2026, whatever the kind. Both ends are the
    // same day and the search by date still expects 9001 and 9002, so the range includes its ends.
    FiltroConsVendasCF Filtro(ModoConsVendasCF modo, const std::string& numero = "") {
        FiltroConsVendasCF f;
        f.modo = modo;
        f.numero = numero;
        f.inicio = f.fim = sys::EncodeDate(2026, 3, 2);
        f.codEmp = 1;
        f.codUsu = 1;
        return f;
    }
    // Returns ticked copies in the order of the codes asked for, not in the consult's order, and
    // that order later decides the item numbers. A code the consult does not list is dropped
    // silently, so callers check the size or index a sale they know is listed.
    std::vector<VendaConsCF> Marcadas(std::vector<int> codigos) {
        FiltroConsVendasCF f = Filtro(ModoConsVendasCF::Data);
        // Wide enough for both groups of sales: the fixtures sit on a fixed day, while the demo's
        // are dated relative to today.
        f.inicio = sys::EncodeDate(2026, 1, 1);
        f.fim = sys::Date();
        auto v = BuscaVendasCF(db(), f);
        std::vector<VendaConsCF> r;
        for (int c : codigos)
            for (auto x : v)
                if (x.codVen == c) {
                    x.selecionado = true;
                    r.push_back(x);
                }
        return r;
    }
    db::testing::TempDatabase tdb_;
    std::vector<int> nfce_;
};

// Runs a table of searches while user 1 belongs to companies 1 and 2, then removes the tie to
// company 2 and repeats the searches that crossed companies. The same sale, 9003, is thus found
// first and refused afterwards.
TEST_F(VendasCF, ConsultByKindAndCompany) {
    using M = ModoConsVendasCF;
    // esperado lists codes in ascending order because the result is sorted before the comparison.
    struct Caso {
        M modo;
        const char* numero;
        bool todas;
        std::vector<int> esperado;
    } casos[] = {
        {M::Codigo, "9003", false, {9003}},  // any of the user's companies
        {M::Coo, "555", false, {9001}},
        {M::Coo, "555", true, {9001, 9003}},
        {M::Ccf, "78", false, {9002}},
        {M::NotaFiscal, "900", false, {9001}},
        {M::Data, "", false, {9001, 9002}},
        {M::Codigo, "9004", false, {}},  // no seller: not listed
    };
    // The demo ties user 1 to company 1; company 2 too for the table above.
    Exec(db(), "INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2)");
    for (const auto& c : casos) {
        auto f = Filtro(c.modo, c.numero);
        // For COO 555 this flag alone decides: off gives 9001 of company 1, on adds 9003 of
        // company 2.
        f.todasEmpresas = c.todas;
        auto v = Codigos(BuscaVendasCF(db(), f));
        std::sort(v.begin(), v.end());
        EXPECT_EQ(v, c.esperado) << static_cast<int>(c.modo) << " " << c.numero;
    }
    // A user of company 1 only: company 2's sale neither by its code nor with every company ticked.
    Exec(db(), "DELETE FROM EMPRESA_USUARIO WHERE COD_USU = 1 AND COD_EMP = 2");
    // Both values are tried because a search by code found 9003 earlier with the flag off. What
    // must stop it now is the missing tie between user and company, not the flag.
    for (const bool todas : {false, true}) {
        auto porCodigo = Filtro(M::Codigo, "9003");
        porCodigo.todasEmpresas = todas;
        EXPECT_TRUE(BuscaVendasCF(db(), porCodigo).empty()) << todas;
    }
    // The search that gave 9001 and 9003 in the table now gives 9001 alone: ticking every company
    // means every company of the user.
    auto coo = Filtro(M::Coo, "555");
    coo.todasEmpresas = true;
    EXPECT_EQ(Codigos(BuscaVendasCF(db(), coo)), (std::vector<int>{9001}));
    auto f = Filtro(M::Nfce, "103");
    // The range is emptied, so the number alone has to find the sale, which is not one of the
    // fixtures of 2 March.
    f.inicio = f.fim = 0;
    const auto v = BuscaVendasCF(db(), f);
    ASSERT_EQ(v.size(), 1u);
    // Index 2 is the sale of NFC-e 103.
    EXPECT_EQ(v[0].codVen, nfce_[2]);
    EXPECT_EQ(v[0].TipoVenda(), "NFCe");
    EXPECT_EQ(v[0].serieEcf, "BE0123456789");
    // An NFC-e access key has 44 digits; the length shows that the whole key was read.
    EXPECT_EQ(v[0].chaveNfce.size(), 44u);
    // The customer's code goes in its own field, codCli, and numero stays empty. The sale found
    // has no NFC-e, hence the type "ESPELHO".
    auto cli = Filtro(M::Cliente);
    cli.codCli = "9";
    const auto c9 = BuscaVendasCF(db(), cli);
    ASSERT_EQ(c9.size(), 1u);
    EXPECT_EQ(c9[0].TipoVenda(), "ESPELHO");
    EXPECT_EQ(c9[0].nomeCli, "CLIENTE CARIOCA");

    struct Vazio {
        M modo;
        const char* mensagem;
    } vazios[] = {{M::Codigo, "Digite o código da Venda"}, {M::Cliente, "Digite o Código do Cliente"},
                  {M::Coo, "Digite o COO do Cupom"},       {M::Ccf, "Digite o CCF do Cupom"},
                  {M::NotaFiscal, "Digite o Número da Nota Fiscal"}, {M::Nfce, "Digite o Número da NFCe"},
                  {M::Data, ""}};
    // A single blank counts as no key, so each kind that needs one answers with its own message.
    // The search by date needs none and gives an empty text, which stands for "go ahead".
    for (const auto& c : vazios) EXPECT_EQ(ConsVendasCFSemChave(Filtro(c.modo, " ")), c.mensagem);
}

TEST_F(VendasCF, CfopOfTheCopies) {
    // The first argument says whether the sale has an NFC-e, the second whether the customer is in
    // the company's state. With an NFC-e the result is 5929 in either state; without one the
    // second argument picks between the two configured codes.
    EXPECT_EQ(CfopDaVendaCF(true, true, "5102", "6102"), "5929");
    EXPECT_EQ(CfopDaVendaCF(true, false, "5102", "6102"), "5929");
    EXPECT_EQ(CfopDaVendaCF(false, true, "5102", "6102"), "5102");
    // Blanks at the end of the configured codes are cut off: "6102 " has to come back as "6102".
    EXPECT_EQ(CfopDaVendaCF(false, false, "5102 ", "6102 "), "6102");
    // The customer's state decides a mirror sale's CFOP; a cancelled item is left out.
    int ordem = 1;
    // ordem is passed by reference and moves on by one for each copied item. It starts at 1, the
    // one live item of 9001 takes 1 and leaves 2; the cancelled item uses no number.
    auto sp = ItensDaVendaCF(db(), 1, 2, Marcadas({9001})[0], ordem);
    ASSERT_EQ(sp.size(), 1u);
    EXPECT_EQ(sp[0].cfop, "5102");
    EXPECT_EQ(ordem, 2);
    auto rj = ItensDaVendaCF(db(), 1, 9, Marcadas({9002})[0], ordem);
    ASSERT_EQ(rj.size(), 1u);
    EXPECT_EQ(rj[0].cfop, "6102");
    // The second sale goes on from the counter the first one left, so items of several sales share
    // one sequence in the invoice.
    EXPECT_EQ(rj[0].ordem, 2);
}

// Follows the links through their two states: GeraItensVendasCF writes them under the provisional
// invoice number 99999 with a token, then Grava finds them by the token and puts them under the
// real code.
TEST_F(VendasCF, FourNfceSalesBecomeOneInvoiceClaimingTheirLinks) {
    // The provisional number is the same for each import, so the token is what tells this import's
    // links from another's.
    const std::string token = NovoTokenVendas();
    std::vector<std::string> chaves;
    auto vendas = Marcadas(nfce_);
    ASSERT_EQ(vendas.size(), 4u);
    chaves.push_back(vendas[0].chaveNfce);  // a key already referenced is not added again
    // chaves goes in with one key and comes out with four: the three other sales add theirs, and
    // the key already there is not repeated.
    auto r = GeraItensVendasCF(db(), 1, 2, token, vendas, chaves);
    EXPECT_TRUE(r.erros.empty());
    ASSERT_EQ(r.itens.size(), 4u);
    // Each demo sale has one item, so item k comes from sale k and is numbered k + 1.
    for (int k = 0; k < 4; ++k) {
        const auto& i = r.itens[static_cast<std::size_t>(k)];
        EXPECT_EQ(i.ordem, k + 1);
        EXPECT_EQ(i.cfop, "5929");
        // The final consumer's columns, although customer 2 is a company.
        EXPECT_EQ(i.cst, "000");
        EXPECT_EQ(i.codGrp, 1);
        EXPECT_EQ(i.aliqIcms, Currency(18));
        EXPECT_FALSE(i.st);
        EXPECT_EQ(i.total, i.quant * i.unit);
    }
    // The third item belongs to NFC-e 103, because Marcadas keeps the order of nfce_. It is the
    // product sold by weight, so the unit must come along with the copy.
    EXPECT_EQ(r.itens[2].codPro, 2703);
    EXPECT_EQ(r.itens[2].unidade, "KG");
    EXPECT_EQ(chaves.size(), 4u);
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM NOTA_FISCAL_CF WHERE COD_NF = 99999 AND TOKEN_NF = :T", {{"T", token}}),
              4);

    NotaFiscalService svc(db(), 1);
    NotaFiscalDigitada n;
    // Fills the header by hand with what the invoice form would supply, so the service is tested
    // without any window.
    auto& c = n.cabecalho;
    c.tipo = kTipoVendasCupom;
    c.codCliFor = 2;
    c.codTpv = 1;
    c.codTra = 1;
    c.modelo = "55";
    c.serie = "1";
    c.emissao = c.saida = sys::Date();
    // An hour mask with no digits typed, which Grava has to accept.
    c.hora = "  :  ";
    n.itens = r.itens;
    n.referencias = chaves;
    // Ties the invoice to its links; without the token Grava could not know which rows under 99999
    // belong to it.
    n.tokenVendas = token;
    const auto g = svc.Grava(n);
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM NOTA_FISCAL_CF WHERE COD_NF = :N", {{"N", g.codNf}}), 4);
    // Nothing stays under the provisional number: the links were moved to the invoice, not copied.
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM NOTA_FISCAL_CF WHERE COD_NF = 99999"), 0);
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N AND COD_CFO = 5929",
                    {{"N", g.codNf}}),
              4);
    // Four rows with a highest number of 4: the saved items keep the numbers given to the copies.
    EXPECT_EQ(Conta(db(), "SELECT MAX(ORDEM) FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N", {{"N", g.codNf}}), 4);
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM NOTA_FISCAL_REF WHERE COD_NF = :N", {{"N", g.codNf}}), 4);

    // A link that cannot be written is reported; the sale's items still come.
    auto falha = GeraItensVendasCF(db(), 1, 2, "", Marcadas({9001}), chaves);
    // The empty token is what makes the link fail here. The failure is collected in erros instead
    // of being thrown.
    ASSERT_EQ(falha.erros.size(), 1u);
    // rfind from position 0 that returns 0 is a test for a prefix; the detail after it is left
    // open.
    EXPECT_EQ(falha.erros[0].rfind("Erro ao Cadastra venda na NF-e. ", 0), 0u);
    EXPECT_EQ(falha.itens.size(), 1u);
    // Without the invoice's save right nothing is linked.
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return false; });
    // The token is valid this time, so the refused right is the only thing that differs from a
    // call that works. This case is thrown, unlike a link that fails.
    EXPECT_THROW(GeraItensVendasCF(db(), 1, 2, token, Marcadas({9001}), chaves), ErroNotaFiscal);
}

// Adds what the forms need: a home folder with its settings file, a real invoice form, and a
// context whose callbacks only record what the consult asked for.
class VendasCFForm : public VendasCF {
protected:
    void SetUp() override {
        VendasCF::SetUp();
        ::setenv("MV_HOME", home_.Path().c_str(), 1);
        // A plain file takes the printer's place, so a test can read back what was sent to it.
        porta_ = home_.File("recibo.prn");
        sys::TIniFile ini(home_.File("dovuzazodav.ini"));
        ini.WriteString("ConfiguracaoLocal", "visualizarrelatorios", "0");
        ini.WriteString("ConfiguracaoLocal", "CaminhoImpressora", porta_);
        ContextoNotaFiscal c;
        c.codEmp = 1;
        c.caixa = 1;
        // The factory returns a general form pointer; nota_ takes ownership, which is why TearDown
        // frees it.
        nota_.reset(static_cast<TFrmNotaFiscal*>(CriaFrmNotaFiscal(db(), c)));
        nota_->SetTag(0);
        ctx_.codEmp = 1;
        ctx_.codUsu = 1;
        // posicao_ starts at -1, so a real index proves that the form called this back.
        ctx_.gravaPosicao = [this](int i) { posicao_ = i; };
        // Opens nothing and notes class and tag as one text, such as "TFrmConsCli:51".
        ctx_.abreForm = [this](const std::string& classe, int tag) { abertos_.push_back(classe + ":" + std::to_string(tag)); };
    }
    // The invoice form goes first, while the database and MV_HOME it was created with are still in
    // place.
    void TearDown() override {
        nota_.reset();
        ::unsetenv("MV_HOME");
        VendasCF::TearDown();
    }
    // Must be armed before the step that opens the dialog, since that step does not return until
    // the dialog closes. It covers one dialog; the text is added to vistos, which has to outlive
    // the handler. Any other kind of form makes the cast throw.
    void Aviso(std::vector<std::string>& vistos) {
        OnNextModal([&vistos](ui::Form& m) {
            auto& d = dynamic_cast<common::TfrmDialog&>(m);
            vistos.push_back(d.Men->Caption());
            d.SimClick();
        });
    }
    sys::TempFolder home_{"vendas-cf-home"};
    std::string porta_;
    std::unique_ptr<TFrmNotaFiscal> nota_;
    ContextoConsVendasCF ctx_;
    int posicao_ = -1;
    std::vector<std::string> abertos_;
};

// ShowModal blocks, so the whole session with the form happens inside the handler armed before it.
// What the consult left in the invoice form is checked after ShowModal returns.
TEST_F(VendasCFForm, TicksSalesAndFillsTheInvoiceForm) {
    TFrmConsVendasCF f(nullptr, db(), ctx_, *nota_);
    std::vector<std::string> avisos;
    OnNextModal([&](ui::Form&) {
        EXPECT_EQ(f.Caption(), "Consulta de Vendas");
        EXPECT_EQ(f.ComboCons->Text(), "DATA");
        EXPECT_FALSE(f.GB3->Visible());
        EXPECT_FALSE(f.CheckEmp->Checked());
        EXPECT_EQ(f.BtnLocalizar->Caption(), "Gerar NF-e");
        EXPECT_EQ(f.EdtCliFor->Hint(), "Pressione F2 para Consultar ou F3 para cadastrar Cliente");
        f.ComboCons->SetItemIndex(6);
        // Setting the index is followed by a direct call of the change handler, which gives GB3
        // the caption of the chosen kind.
        f.ComboConsChange();
        EXPECT_EQ(f.GB3->Caption(), "Número da NFCe");
        // The number is still empty, so the search below stops at a message, the first entry of
        // avisos.
        Aviso(avisos);
        f.BtnOKClick();
        f.ComboCons->SetItemIndex(1);
        f.ComboConsChange();
        f.EdtDataIni->SetDate(sys::Date() - 7);
        f.BtnOKClick();  // the week: the demo's four NFC-e sales
        // The rows are indexed from here on, so a wrong count has to end the handler at once.
        ASSERT_EQ(f.QConsVendasM.size(), 4u);
        // CellText takes the column first and then the row: column 2 of row 0 here, column 0 of
        // row 3 for the tick mark below.
        EXPECT_EQ(f.DBGrid1->CellText(2, 0), "NFCe");
        EXPECT_EQ(f.DBGrid1->ColumnTitle(2), "TIPO. VEN");
        // A click ticks, a double click toggles.
        for (int r = 0; r < 4; ++r) {
            f.DBGrid1->SelectRow(r);
            f.DBGrid1CellClick();
        }
        // Row 3 is ticked by the loop. The first double click clears it and the second ticks it
        // again, so all four sales are still chosen when the NF-e is generated.
        f.DBGrid1->SelectRow(3);
        f.DBGrid1->OnDblClick(*f.DBGrid1);
        EXPECT_FALSE(f.QConsVendasM[3].selecionado);
        EXPECT_EQ(f.DBGrid1->CellText(0, 3), "[ ]");
        f.DBGrid1->OnDblClick(*f.DBGrid1);
        EXPECT_EQ(f.DBGrid1->CellText(0, 3), "[X]");
        SavePng(f, std::string(std::getenv("MV_UI_PNG_DIR") ? std::getenv("MV_UI_PNG_DIR") : ".") +
                       "/nfeprogram_cons_vendas_cf.png");

        // The sale's items (Tag 5) and its second copy on the receipt printer.
        f.DBGrid1->SelectRow(2);
        // Row 2 must open the items of that same sale, which shows that the grid row and the sale
        // handed over agree.
        OnNextModal([&](ui::Form& m) {
            auto& itens = dynamic_cast<common::TFrmItensVenda&>(m);
            EXPECT_EQ(itens.Tag(), 5);
            EXPECT_EQ(itens.Venda(), nfce_[2]);
            EXPECT_EQ(itens.Itens().RecordCount(), 1u);
            m.Close();
        });
        f.BtnItensClick();
        // The answer is set before the click, because the confirmation is asked inside it.
        Messages().Answer(ui::IDYES);
        f.BtnSegundaViaClick();
        EXPECT_EQ(Messages().Last().text, "Confirma a Impressão da Segunda Via?");
        // Read as binary so that the bytes meant for the printer reach the search unchanged.
        std::ifstream in(porta_, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        EXPECT_NE(bytes.str().find("VIA - CUPOM FISCAL"), std::string::npos);
        EXPECT_NE(bytes.str().find("QUEIJO MUSSARELA KG"), std::string::npos);

        // The search's customer: a code nobody has is refused; F2/F3 of the invoice's customer.
        f.ComboCons->SetItemIndex(2);
        f.ComboConsChange();
        EXPECT_EQ(f.GB3->Caption(), "Cliente");
        Focus(*f.EdtCodCli);
        Type("77");
        Aviso(avisos);
        // Leaving the field is what triggers the lookup of code 77. The refusal puts the focus
        // back, as checked below.
        Focus(*f.EdtDataFin);
        ProcessEvents();
        EXPECT_TRUE(f.EdtCodCli->Focused());
        // Cleared so that the next move of the focus is not refused for the same code.
        f.EdtCodCli->SetText("");
        Focus(*f.EdtCliFor);
        ProcessEvents();
        PressKey(ui::VK_F2);
        PressKey(ui::VK_F3);
        EXPECT_EQ(abertos_, (std::vector<std::string>{"TFrmConsCli:51", "TFrmCadCli:0"}));

        Aviso(avisos);
        // Only warns: the form stays open and the steps below go on in it.
        f.BtnLocalizarClick();  // no customer yet
        Focus(*f.EdtCliFor);
        Type("2");
        // Moving the focus away makes the form look up the customer's name; the click below then
        // finds a valid customer and closes the form.
        Focus(*f.BtnLocalizar);
        EXPECT_EQ(f.EdtNomeCliFor->Text(), "RESTAURANTE BOM SABOR LTDA");
        f.BtnLocalizarClick();
    });
    f.ShowModal();
    // The texts in this order show that each handler armed by Aviso met the dialog it was meant
    // for.
    EXPECT_EQ(avisos, (std::vector<std::string>{"Digite o Número da NFCe", "Cliente não Cadastrado",
                                                "Não foi informado um cliente para a NF-e"}));
    EXPECT_TRUE(f.vCopiaNfce);
    EXPECT_EQ(posicao_, 2);  // the kind last chosen
    EXPECT_TRUE(nota_->vCopiaNfce);
    EXPECT_EQ(nota_->vCodCliente, 2);
    EXPECT_EQ(nota_->ComboTipo->ItemIndex(), kTipoVendasCupom);
    EXPECT_EQ(nota_->EdtCliFor->Text(), "2");
    ASSERT_EQ(nota_->itens2.size(), 4u);
    EXPECT_EQ(nota_->nfce.size(), 4u);
    // The token has to reach the invoice form, otherwise its save could not claim the links still
    // counted under 99999 below.
    ASSERT_FALSE(nota_->tokenVendas.empty());
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM NOTA_FISCAL_CF WHERE COD_NF = 99999 AND TOKEN_NF = :T",
                    {{"T", nota_->tokenVendas}}),
              4);

    // The invoice form saved as the manager shows it: the links claimed, the copies on 5929.
    nota_->Show();
    // Showing the form must not reset the type the import set beforehand.
    EXPECT_EQ(nota_->ComboTipo->ItemIndex(), kTipoVendasCupom);
    EXPECT_EQ(nota_->ComboTipoCliente->ItemIndex(), 1);
    OnNextModal([](ui::Form& m) { dynamic_cast<common::TfrmDialog&>(m).NaoClick(); });  // "Enviar a NF-e?"
    ASSERT_TRUE(nota_->BtnGravarClick());
    const int cod = std::stoi(nota_->EdtCod->Text());
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM NOTA_FISCAL_CF WHERE COD_NF = :N", {{"N", cod}}), 4);
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N AND COD_CFO = 5929", {{"N", cod}}),
              4);
    // Index 1 of ComboTipoCliente, checked before the save, is stored as "F".
    EXPECT_EQ(pdb::QueryString(db(), "SELECT TIPO_CLIENTE FROM NOTA_FISCAL WHERE COD_NF = :N", {{"N", cod}}), "F");
}

TEST_F(VendasCFForm, CancelarAndEscLeaveTheInvoiceUnshown) {
    // The first pass leaves by the button, the second by Esc. Each has a new consult form but the
    // same invoice form, which therefore has to stay empty through both.
    for (int esc = 0; esc < 2; ++esc) {
        TFrmConsVendasCF f(nullptr, db(), ctx_, *nota_);
        OnNextModal([&](ui::Form&) {
            f.EdtDataIni->SetDate(sys::Date() - 7);
            f.BtnOKClick();
            f.DBGrid1->SelectRow(0);
            // A sale is ticked first, so leaving really discards a choice.
            f.DBGrid1CellClick();
            if (esc) PressKey(ui::VK_ESCAPE);
            else f.BtnSair->Click();
        });
        f.ShowModal();
        EXPECT_FALSE(f.vCopiaNfce);
        EXPECT_TRUE(nota_->itens2.empty());
    }
    // Counts without any condition, so neither a provisional link nor a claimed one may exist.
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM NOTA_FISCAL_CF"), 0);
}

}  // namespace

namespace {

// Both forms through MVNFe's real start-up on the demo station: from the
// manager (still a stand-in here) "Copiar NFCe Espelho" over an invoice form
// made by the program's registry, the invoice saved, then "Itens da
// Venda/NF-e" on it.
class VendasCFPartida : public nfeprogram::testing::ProgramaNFeTest {
};

// The windows open one inside the other, so the handlers are nested the same way: login, choice of
// company, manager, then the consult and the item list. Each is armed before the step that opens
// its window.
TEST_F(VendasCFPartida, DemoSalesIntoAnInvoiceAndItsNcmFromTheProgram) {
    // An ASSERT that fails inside a handler leaves only that handler. The flag is set after the
    // last step, so a flow cut short is noticed at the end.
    bool feito = false;
    OnNextModal([&](ui::Form& f) {
        auto& login = dynamic_cast<common::TFrmLogin&>(f);
        login.Edtsenha->SetText(db::kDemoAdminPassword);
        OnNextModal([&](ui::Form& c) {
            OnNextModal([&](ui::Form& gerenciador) {
                // The data module can be used here because the start-up has already gone through
                // login and company.
                TDM& dm = *DM();
                auto* nota = dynamic_cast<TFrmNotaFiscal*>(CriaFormNFe("TFrmNotaFiscal", "Nota Fiscal", 0));
                ASSERT_NE(nota, nullptr);
                OnNextModal([&](ui::Form& m) {
                    auto& cons = dynamic_cast<TFrmConsVendasCF&>(m);
                    cons.EdtDataIni->SetDate(sys::Date() - 7);
                    cons.BtnOKClick();  // the week's sales
                    // Takes only rows with an NFC-e, so that any other sale of the week stays out
                    // of the count of 4 and of the check for 5929.
                    for (int r = 0; r < static_cast<int>(cons.QConsVendasM.size()); ++r)
                        if (cons.QConsVendasM[static_cast<std::size_t>(r)].temNfce) {
                            cons.DBGrid1->SelectRow(r);
                            cons.DBGrid1CellClick();
                        }
                    Focus(*cons.EdtCliFor);
                    Type("1");
                    Focus(*cons.BtnLocalizar);
                    cons.BtnLocalizarClick();
                });
                // Opens the consult modally and returns after it closes, so the handler above has
                // to be armed first.
                ASSERT_TRUE(ImportaVendasCF(dm, *nota));
                ASSERT_EQ(nota->itens2.size(), 4u);
                for (const auto& i : nota->itens2) EXPECT_EQ(i.cfop, "5929");
                nota->Show();
                OnNextModal([](ui::Form& m) { dynamic_cast<common::TfrmDialog&>(m).NaoClick(); });
                ASSERT_TRUE(nota->BtnGravarClick());
                auto& banco = dm.IBDatabase();
                // The invoice saved just above is the newest, hence the highest code.
                const int cod = static_cast<int>(pdb::QueryInt(banco, "SELECT MAX(COD_NF) FROM NOTA_FISCAL"));
                EXPECT_EQ(Conta(banco, "SELECT COUNT(*) FROM NOTA_FISCAL_CF WHERE COD_NF = :N", {{"N", cod}}), 4);
                // The consult opens on "DATA", index 1, and the kind is not changed here, so 1 is
                // what must be kept in the settings file.
                EXPECT_EQ(sys::TIniFile(home_.File("dovuzazodav.ini"))
                              .ReadString("PosicaoCombobox", "FrmConsVendas.ComboCons"),
                          "1");
                OnNextModal([&](ui::Form& m) {
                    auto& ncm = dynamic_cast<TfrmItensVendaNfe&>(m);
                    EXPECT_EQ(ncm.cdsItens.size(), 4u);
                    // The window grows by 20 for each item over a fixed 149: four items give 229.
                    EXPECT_EQ(ncm.ClientHeight(), 20 * 4 + 149);
                    SavePng(ncm, std::string(std::getenv("MV_UI_PNG_DIR") ? std::getenv("MV_UI_PNG_DIR") : ".") +
                                     "/nfeprogram_itens_venda_nfe.png");
                    ncm.BtnCancelar->Click();
                });
                MostraItensVendaNfe(dm, cod);
                feito = true;
                // Both the manager and the main menu have to close, or RunMVNFe would not return.
                gerenciador.Close();
                FrmNovoMenu()->Close();
            });
            dynamic_cast<TFrmSelEmp&>(c).BtnOk->Click();
        });
        login.BtnOKClick();
    });
    // argv needs writable text that stays alive during the run. args is complete before the
    // pointers are taken, and the closing null is not counted in the 1 passed as argc.
    std::vector<std::string> args{"MVNFe"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EQ(RunMVNFe(1, argv.data()), 0);
    EXPECT_TRUE(feito);
}

}  // namespace

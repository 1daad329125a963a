// The sales consult: the rules as tables (empty boxes, the refusals to reopen
// a sale, the change rows off the sales total), the search on a database made
// from db/, the second copy's page, and the window offscreen handing the sale
// to each caller by Tag, its items and the copy's preview.
#include <backoffice/sales/cons_vendas.h>
#include <backoffice/sales/cons_vendas_form.h>
#include <backoffice/sales/itens_venda_form.h>
#include <backoffice/sales/venda_form.h>

#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>

#include <algorithm>
#include <optional>

#include "venda_fixture.h"

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;
namespace sys = platform::sys;
using platform::sys::Currency;

// The rule tests call the consult's plain functions directly, while the others work on a seeded
// database, through the search alone or through an offscreen window. ConsVendasBase inserts the
// sales 901 to 905 and both fixtures derive from it, so a code means the same sale in the search
// and window tests. Busca drives AbreConsVendas itself; Consulta goes through the combo, the code
// box and the OK button, and the test then clicks on the form it gets back. Results come out as
// captured messages, callback values or the next modal form, so answers and modal handlers are set
// before the click that needs them.
Currency C(const char* s) { return Currency::FromString(s); }

TEST(ConsVendasRegras, EmptyBoxesRefusalsAndTheChangeOffTheTotal) {
    struct Vazio {
        v::ModoConsVendas modo;
        const char* mensagem;
    };
    // The period search has no key box to fill, so its row expects no message even with both boxes
    // blank.
    for (const auto& c : std::vector<Vazio>{{v::ModoConsVendas::Codigo, "Digite o código da Venda"},
                                            {v::ModoConsVendas::Data, ""},
                                            {v::ModoConsVendas::Cliente, "Digite o Código do Cliente"},
                                            {v::ModoConsVendas::Coo, "Digite o COO do Cupom"},
                                            {v::ModoConsVendas::Ccf, "Digite o CCF do Cupom"},
                                            {v::ModoConsVendas::NotaFiscal, "Digite o Número da Nota Fiscal"}}) {
        v::FiltroConsVendas f;
        f.modo = c.modo;
        // Blanks rather than empty strings: a box holding only spaces has to count as not filled.
        f.numero = "  ";
        f.codCli = " ";
        EXPECT_EQ(v::ConsVendasSemChave(f), c.mensagem);
        // Both boxes are filled at once so one pass serves every kind: the customer search looks
        // at codCli, the other keyed ones at numero.
        f.numero = "12";
        f.codCli = "3";
        EXPECT_EQ(v::ConsVendasSemChave(f), "");
    }
    struct Recusa {
        int coo, codNf, numeroNf;
        const char* mensagem;
        bool excluirVendas = false;
    };
    // The flag lifts the coupon refusal and nothing else. A sale with COO 15 and invoice code 3 is
    // refused for its coupon without the flag, and for its invoice with it. Either codNf or
    // numeroNf alone is enough to count as an invoice.
    for (const auto& r : std::vector<Recusa>{{0, 0, 0, ""},
                                             {15, 0, 0, "Venda com cupom fiscal nao pode ser alterada ou excluida"},
                                             {15, 3, 0, "Venda com cupom fiscal nao pode ser alterada ou excluida"},
                                             {0, 3, 0, "Venda com nota fiscal nao pode ser alterada ou excluida"},
                                             {0, 0, 77, "Venda com nota fiscal nao pode ser alterada ou excluida"},
                                             {15, 0, 0, "", true},
                                             {15, 3, 0, "Venda com nota fiscal nao pode ser alterada ou excluida", true},
                                             {0, 0, 77, "Venda com nota fiscal nao pode ser alterada ou excluida", true}})
        EXPECT_EQ(v::RecusaAlterarVenda(r.coo, r.codNf, r.numeroNf, r.excluirVendas), r.mensagem)
            << r.coo << "/" << r.codNf << "/" << r.excluirVendas;
    EXPECT_EQ(v::VendaDeOutraEmpresa(1, 1), "");
    // The two sentences are parted by a bare carriage return, which the window test below expects
    // as well.
    EXPECT_EQ(v::VendaDeOutraEmpresa(1, 2), "Você está logado na empresa 1\rEsta Venda pertence à empresa 2");
}

TEST(ConsVendasRegras, TheSecondCopyNetsEachItem) {
    v::SegundaViaVenda s;
    s.razao = "MERCADO";
    s.endereco = "RUA A";
    s.bairro = "CENTRO";
    s.cidade = "LONDRINA";
    s.estado = "PR";
    s.cep = "86010-000";
    s.cnpj = "11222333000181";
    s.ie = "123";
    s.data = sys::EncodeDate(2026, 3, 1);
    s.dataHora = s.data + sys::EncodeTime(9, 8, 7);
    s.ccf = 12;
    s.coo = 345;
    // Item 1 nets 1 × 10 − 2 = 8,00 with its discount on a line of its own. Item 2 is cancelled:
    // its 2 × 1,5 = 3,00 is printed, then named as cancelled, and stays out of the total, which is
    // therefore 8,00.
    s.caixa = 1;
    s.itens = {{1, "789123", "ARROZ BRANCO TIPO 1 PACOTE DE CINCO QUILOS", C("1"), C("10"), C("2"), false},
               {2, "", "AGUA", C("2"), C("1.5"), C("0"), true}};
    // The zero payment must leave no line: CARTAO does not appear in the expected text.
    s.pagamentos = {{"DINHEIRO", C("10")}, {"TROCO", C("2")}, {"CARTAO", C("0")}};
    s.linhasFinal = 3;
    const std::string t = v::MatrizSegundaVia(s).Texto();
    const std::string d53(53, '-');
    // The whole text is compared, so every blank counts. Product codes are filled with zeros to 14
    // digits, an empty one included, and the long description is cut after "PACOTE DE". CCF and
    // COO take six digits and the till three.
    const std::string esperado =
        "                        MERCADO\n"
        "                     RUA A, CENTRO\n"
        "               LONDRINA-PR CEP:86010-000\n"
        "CNPJ: 11222333000181\n"
        "IE: 123\n" +
        d53 + "\n01/03/2026  09:08:07  CCF:000012  COO:000345  ECF:001\n\n" +
        "                 2a VIA - CUPOM FISCAL\n" + d53 +
        "\nItem Codigo         Desc.   Quant.    Unit.     Total\n" + d53 +
        "\n001  00000000789123 ARROZ BRANCO TIPO 1 PACOTE DE\n"
        "                              1,00    10,00      8,00\n"
        "                  Desconto                       2,00\n"
        "002  00000000000000 AGUA\n"
        "                              2,00     1,50      3,00\n"
        "               Cancelado Item 2                  3,00\n" +
        d53 +
        "\n                              TOTAL              8,00\n"
        "                              DINHEIRO          10,00\n"
        "                              TROCO              2,00\n\n\n\n\n";
    EXPECT_EQ(t, esperado);
    // A sale discount: subtotal, discount and total.
    s.desconto = C("1");
    // The first copy had no sale discount and went straight to TOTAL. With 1,00 off, the three
    // lines must follow one another: 8,00 − 1,00 = 7,00.
    const std::string u = v::MatrizSegundaVia(s).Texto();
    EXPECT_NE(u.find("                              SUBTOTAL           8,00\n"
                     "                              DESCONTO           1,00\n"
                     "                              TOTAL              7,00\n"),
              std::string::npos);
}

// Not a test class by itself: ConsVendasServico adds ::testing::Test to it and ConsVendasJanela
// wraps it in the window fixture, so both start from the same rows.
class ConsVendasBase : public venda_teste::BaseVenda {
protected:
    ConsVendasBase() {
        // 901 and 902 of company 1 on 01/03 and 02/03 (902 with a COO), 903 of company 2, 904 of a
        // customer without an agreement row, 905 with an invoice.
        Sql("INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, COD_CON) VALUES (77, 'F', 'SEM CONVENIO', 999)");
        struct Venda {
            int cod, emp, cli, coo, ccf, nf;
            const char* data;
        };
        // The invoice number of 905 goes to NUMERO_NOTA_FISCAL while COD_NF is 0 in every row, so
        // its refusal later rests on the number alone. The coo column feeds CUPOM_FISCAL_VEN.
        for (const auto& x : std::vector<Venda>{{901, 1, 1, 0, 0, 0, "2026-03-01"},
                                                {902, 1, 1, 345, 12, 0, "2026-03-02"},
                                                {903, 2, 1, 0, 0, 0, "2026-03-01"},
                                                {904, 1, 77, 0, 0, 0, "2026-03-01"},
                                                {905, 1, 1, 0, 0, 88, "2026-03-01"}})
            Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CLI, COD_TPV, COD_USU, COD_VEND, COD_CAI, DATA_VEN, "
                "DATA_HORA_VEN, TOTAL_VEN, DESCONTO_VEN, CUPOM_FISCAL_VEN, R04_CCF, NUMERO_NOTA_FISCAL, COD_NF, "
                "CANCELADA_VEN, CONSIGNADA, OBS) VALUES (" +
                std::to_string(x.cod) + ", " + std::to_string(x.emp) + ", " + std::to_string(x.cli) + ", 1, 1, 1, 1, '" +
                x.data + "', '" + x.data + " 10:11:12', 8, 0, " + std::to_string(x.coo) + ", " + std::to_string(x.ccf) +
                ", " + std::to_string(x.nf) + ", 0, 0, 'N', 'OBS " + std::to_string(x.cod) + "')");
        // Only 901 gets an item, worth 1 × 10 − 2 = 8, the same as its TOTAL_VEN. The window tests
        // count on this single row in the item grids and on 8,00 in the second copy.
        Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO, COD_EMP) VALUES (901, 1, "
            "2701, 1, 10, 2, 0, 1)");
    }
    // Gives the codes in the order the query returns them, so the callers check the sorting as
    // well as the selection.
    std::vector<int> Busca(v::ModoConsVendas m, const char* numero, bool todas = false, const char* cli = "") {
        platform::db::Transaction tr(tdb.Db());
        tr.StartTransaction();
        platform::db::Query q(tdb.Db(), tr);
        v::FiltroConsVendas f;
        f.modo = m;
        f.numero = numero;
        f.codCli = cli;
        // The period is filled in for every kind of search, and covers both days on which the
        // seeded sales fall.
        f.inicio = sys::EncodeDate(2026, 3, 1);
        f.fim = sys::EncodeDate(2026, 3, 2);
        f.todasEmpresas = todas;
        f.codUsu = 1;  // ADM, tied to company 1 (and to others a test ties)
        v::AbreConsVendas(q, f);
        std::vector<int> r;
        // The codes are copied out before the commit, while the transaction the query reads in is
        // still open.
        for (q.First(); !q.Eof(); q.Next()) r.push_back(q.FieldByName("COD_VEN").AsInteger());
        tr.Commit();
        return r;
    }
};

class ConsVendasServico : public ConsVendasBase, public ::testing::Test {};

TEST_F(ConsVendasServico, SearchesByEachKind) {
    using M = v::ModoConsVendas;
    // A code or "Todas as Empresas" finds the sales of the user's companies only: another
    // company's once the user is tied to it. The customer without an agreement is never listed.
    EXPECT_TRUE(Busca(M::Codigo, "903").empty());
    // Day first, then code: 901 and 905 are of 1 March, 902 of 2 March. 903 is missing although
    // all companies were asked for, because the user is not tied to company 2 yet.
    EXPECT_EQ(Busca(M::Data, "", true), (std::vector<int>{901, 905, 902}));
    // This row has to come after the two checks above, which depend on the tie not being there.
    Sql("INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2)");
    EXPECT_EQ(Busca(M::Codigo, "903"), std::vector<int>{903});
    EXPECT_TRUE(Busca(M::Codigo, "904").empty());
    EXPECT_EQ(Busca(M::Data, ""), (std::vector<int>{901, 905, 902}));
    // With the tie in place 903 takes its turn by code among the sales of 1 March, while 904 stays
    // out for its customer's agreement.
    EXPECT_EQ(Busca(M::Data, "", true), (std::vector<int>{901, 903, 905, 902}));
    EXPECT_EQ(Busca(M::Cliente, "", false, "1"), (std::vector<int>{901, 905, 902}));
    EXPECT_EQ(Busca(M::Coo, "345"), std::vector<int>{902});
    EXPECT_EQ(Busca(M::Ccf, "12"), std::vector<int>{902});
    EXPECT_EQ(Busca(M::NotaFiscal, "88"), std::vector<int>{905});
    // Text that is not a number must raise an error, not pass for a search that found nothing.
    EXPECT_THROW(Busca(M::Coo, "3x"), std::exception);
}

class ConsVendasJanela : public venda_teste::JanelaVenda<ConsVendasBase> {
protected:
    // The consult on a search by code.
    std::unique_ptr<v::TFrmConsVendas> Consulta(int tag, const char* codigo, v::ContextoConsVendas c = {},
                                                v::TFrmVenda* destino = nullptr) {
        // A caller that leaves the user at 0 gets user 1, the one the tests tie to company 2 when
        // they need that.
        if (c.codUsu == 0) c.codUsu = 1;  // ADM
        auto f = std::make_unique<v::TFrmConsVendas>(nullptr, tdb.Db(), std::move(c), destino);
        f->SetTag(tag);
        f->Show();
        // Position 0 is the search by code. It is set each time, so the form's starting position
        // does not matter, and the change handler is called by hand before the code is typed.
        f->ComboCons->SetItemIndex(0);
        f->ComboConsChange();
        f->EdtCodigo->SetText(codigo);
        f->BtnOKClick();
        return f;
    }
};

TEST_F(ConsVendasJanela, TheChosenSaleGoesToTheCallerOfTheTag) {
    {
        v::TFrmConsVendas f(nullptr, tdb.Db(), {});
        f.Show();
        EXPECT_EQ(f.Caption(), "Consulta de Vendas");
        // The form starts on the period search, where the key group is disabled because there is
        // nothing to type in it.
        EXPECT_EQ(f.ComboCons->Text(), "DATA");
        EXPECT_FALSE(f.GrpBusca->Enabled());
        f.ComboCons->SetItemIndex(0);
        f.ComboConsChange();
        f.BtnOKClick();
        EXPECT_EQ(Messages().Last().text, "Digite o código da Venda");
        // The refusal must come before the query is opened, so no dataset may be active after it.
        EXPECT_FALSE(f.Vendas().Active());
        f.ComboCons->SetItemIndex(2);
        f.ComboConsChange();
        EXPECT_EQ(f.GrpBusca->Caption(), "Cliente");
        f.EdtCodCli->SetText("999999");
        // The exit handler is called directly in place of moving the focus out of the box; it is
        // what looks the customer up.
        f.EdtCodCli->OnExit(*f.EdtCodCli);
        EXPECT_EQ(Messages().Last().text, "Cliente não Cadastrado");
        f.Close();
        // Closing stores the combo's position, here 2, the customer search chosen last, under the
        // form and combo names.
        EXPECT_EQ(sys::TIniFile(home.File("dovuzazodav.ini")).ReadString("PosicaoCombobox", "FrmConsVendas.ComboCons"), "2");
    }
    // Another company's sale: not even listed to a user not tied to it; to one tied to it,
    // the message and nothing handed over.
    int escolhida = 0, cupom = 0;
    v::ContextoConsVendas c;
    // The callback writes to locals by reference. They are declared before the forms that hold it,
    // so they outlive them; Consulta takes the context by value, so the same one serves several
    // forms.
    c.aoEscolher = [&](int cod, int coo) {
        escolhida = cod;
        cupom = coo;
    };
    auto f = Consulta(5, "903", c);
    EXPECT_TRUE(f->Vendas().IsEmpty());
    Sql("INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2)");
    // A new consult is needed because the previous one ran its search before the tie was inserted.
    f = Consulta(5, "903", c);
    f->BtnLocalizarClick();
    EXPECT_EQ(Messages().Last().text, "Você está logado na empresa 1\rEsta Venda pertence à empresa 2");
    EXPECT_EQ(escolhida, 0);
    // Tag 5: the code and the COO.
    f = Consulta(5, "902", c);
    f->BtnLocalizarClick();
    EXPECT_EQ(escolhida, 902);
    EXPECT_EQ(cupom, 345);
    // Tag 6: the code, and the consult ends with OK.
    escolhida = 0;
    f = Consulta(6, "901", c);
    f->BtnLocalizarClick();
    EXPECT_EQ(escolhida, 901);
    EXPECT_EQ(f->ModalResult(), ui::mrOk);
    // Without the right nothing is chosen.
    escolhida = 0;
    // The right is taken away with the form already open and the sale already listed, so the
    // refusal must come from a check made at the click.
    negado = "C203/C";
    f->BtnLocalizarClick();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_EQ(escolhida, 0);
    negado.clear();
}

TEST_F(ConsVendasJanela, ASaleReopensInTheSaleEntryUnlessItHasACouponOrAnInvoice) {
    // This entry is the destination handed to each consult with Tag 0. It is declared first and so
    // outlives them, which matters because they hold a plain pointer to it.
    v::TFrmVenda venda(nullptr, tdb.Db(), {1, 1, 1});
    venda.SetTag(0);
    venda.Show();
    for (const auto& [codigo, mensagem] : std::vector<std::pair<const char*, const char*>>{
             {"902", "Venda com cupom fiscal nao pode ser alterada ou excluida"},
             {"905", "Venda com nota fiscal nao pode ser alterada ou excluida"}}) {
        auto f = Consulta(0, codigo, {}, &venda);
        f->BtnLocalizarClick();
        EXPECT_EQ(Messages().Last().text, mensagem);
        // A refused sale must leave the entry untouched: the code box is still empty after the
        // message.
        EXPECT_EQ(venda.EdtCod->Text(), "");
    }
    auto f = Consulta(0, "901", {}, &venda);
    f->BtnLocalizarClick();
    // Loading moves the entry's own Tag from 0 to 1, besides filling the boxes and bringing in the
    // one item of 901.
    EXPECT_EQ(venda.Tag(), 1);
    EXPECT_EQ(venda.EdtCod->Text(), "901");
    EXPECT_EQ(venda.edtobs->Text(), "OBS 901");
    EXPECT_EQ(venda.EdtNomecli->Text(), "CONSUMIDOR FINAL");
    EXPECT_EQ(venda.LConv->Caption(), "PARTICULAR");
    EXPECT_EQ(venda.OPConsignada->ItemIndex(), 0);
    EXPECT_EQ(venda.DBGrid1->RowCount(), 1);
    // Tag 1: a new sale entry gets it through the program's opener.
    v::TFrmVenda* aberta = nullptr;
    v::ContextoConsVendas c;
    std::unique_ptr<v::TFrmVenda> nova;
    c.abreVenda = [&](const std::function<void(v::TFrmVenda&)>& carrega) {
        // The opener loads the sale before showing the form. The new entry is owned by a variable
        // outside the lambda, so it is still alive when its boxes are checked after the click.
        nova = std::make_unique<v::TFrmVenda>(nullptr, tdb.Db(), v::ContextoVenda{1, 1, 1});
        carrega(*nova);
        nova->Show();
        aberta = nova.get();
    };
    f = Consulta(1, "901", c);
    f->BtnLocalizarClick();
    ASSERT_NE(aberta, nullptr);
    EXPECT_EQ(aberta->EdtCod->Text(), "901");
}

// A period longer than a page opens on its last sale having read about a page
// only; the arrows, Page Up/Down, Ctrl+Home/End and scrolling back give the
// rows, colours and current sale of the whole period read in order (sales of
// one day in code order), and choosing or the items take the sale reached.
TEST_F(ConsVendasJanela, APeriodOpensOnItsLastSaleAndKeysGiveTheWholePeriodInOrder) {
    constexpr int kVendas = 400;
    struct Linha {
        int dia, cod;
        bool cancelada;
    };
    // Starts with the seeded sales the search must also list. 903 is left out for its company and
    // 904 for its customer without an agreement.
    std::vector<Linha> esperado{{1, 901, false}, {2, 902, false}, {1, 905, false}};
    {
        platform::db::Transaction tr(tdb.Db());
        platform::db::TransactionScope sc(tr);
        platform::db::Query q(tdb.Db(), tr);
        // One statement serves all the inserts. The parameter D stands in it twice, so the sale
        // date and the date with time get the same value.
        q.SetSQL("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CLI, COD_TPV, COD_USU, COD_VEND, COD_CAI, DATA_VEN, "
                 "DATA_HORA_VEN, TOTAL_VEN, DESCONTO_VEN, CUPOM_FISCAL_VEN, R04_CCF, NUMERO_NOTA_FISCAL, COD_NF, "
                 "CANCELADA_VEN, CONSIGNADA, OBS) VALUES (:C, :E, 1, 1, 1, 1, 1, :D, :D, 8, 0, 0, 0, 0, 0, :X, 'N', '')");
        auto poe = [&](int cod, int emp, int dia, bool cancelada) {
            q.ParamByName("C").SetAsInteger(cod);
            q.ParamByName("E").SetAsInteger(emp);
            q.ParamByName("D").SetAsDate(sys::EncodeDate(2026, 3, static_cast<unsigned short>(dia)));
            q.ParamByName("X").SetAsInteger(cancelada ? 1 : 0);
            q.ExecSQL();
        };
        // Codes out of step with the days: each day's sales interleave with the others' codes.
        for (int i = 0; i < kVendas; ++i) {
            // 7919 shares no factor with 400, so the codes run through 1000 to 1399 without a
            // repeat: i = 1 gives 1319 on day 2, i = 2 gives 1238 on day 3. Every ninth sale is
            // cancelled, to have red rows among the others.
            const Linha l{1 + i % 5, 1000 + (i * 7919) % kVendas, i % 9 == 0};
            poe(l.cod, 1, l.dia, l.cancelada);
            esperado.push_back(l);
        }
        // Each of these two fails one condition only: 5000 lies inside the period but in company
        // 2, 5001 is of company 1 but one day past the end.
        poe(5000, 2, 3, false);  // another company
        poe(5001, 1, 6, false);  // after the period
        sc.Commit();
    }
    // The same order the search must give. With the three seeded sales the list has 403 rows.
    std::sort(esperado.begin(), esperado.end(),
              [](const Linha& a, const Linha& b) { return a.dia != b.dia ? a.dia < b.dia : a.cod < b.cod; });
    const int n = static_cast<int>(esperado.size());

    int escolhida = 0;
    v::ContextoConsVendas c;
    c.aoEscolher = [&](int cod, int) { escolhida = cod; };
    v::TFrmConsVendas f(nullptr, tdb.Db(), c);
    f.SetTag(6);
    f.Show();
    f.EdtDataIni->SetDate(sys::EncodeDate(2026, 3, 1));
    f.EdtDataFin->SetDate(sys::EncodeDate(2026, 3, 5));
    f.BtnOKClick();
    ProcessEvents();
    ui::DBGrid& g = *f.DBGrid1;
    auto atual = [&] { return f.Vendas().FieldByName("COD_VEN").AsInteger(); };
    // Every row read is its row of the whole period, counted from the end, and the cursor is on its row.
    auto confere = [&] {
        // The rows read are the tail of the period. With 403 sales and 30 read, grid row 0 is
        // expected at position 373, and the base falls as earlier rows come in. An ASSERT here
        // leaves only the lambda, not the test. The date text can prefix a zero because the days
        // go from 1 to 5.
        const int base = n - g.RowsRead();
        for (int r = 0; r < g.RowsRead(); ++r) {
            const Linha& l = esperado[static_cast<std::size_t>(base + r)];
            ASSERT_EQ(g.CellText(0, r), std::to_string(l.cod)) << r;
            ASSERT_EQ(g.CellText(1, r), "0" + std::to_string(l.dia) + "/03/2026") << r;
            ASSERT_EQ(g.RowColor(r), l.cancelada ? std::optional<ui::TColor>(ui::clRed) : std::nullopt) << r;
        }
        ASSERT_EQ(g.CellText(0, g.SelectedRow()), std::to_string(atual()));
    };
    const int pagina = g.RowsRead();
    // Fewer than half the rows may have been read on opening; reading the whole period would fail
    // here.
    EXPECT_LT(pagina, n / 2);
    EXPECT_FALSE(g.AllRowsRead());
    EXPECT_EQ(atual(), esperado.back().cod);
    EXPECT_EQ(g.SelectedRow(), pagina - 1);
    confere();

    Focus(g);
    // Five steps more than the page holds, so the cursor passes the first row read and earlier
    // sales must be fetched. With a page of 30 it ends at position 403 − 1 − 35 = 367.
    for (int i = 0; i < pagina + 5; ++i) PressKey(ui::VK_UP);
    int pos = n - 1 - (pagina + 5);
    EXPECT_EQ(atual(), esperado[static_cast<std::size_t>(pos)].cod);
    confere();
    PressKey(ui::VK_DOWN);
    EXPECT_EQ(atual(), esperado[static_cast<std::size_t>(pos + 1)].cod);
    // Page Up and Page Down move by the same rows, back to where they started.
    PressKey(ui::VK_PRIOR);
    PressKey(ui::VK_PRIOR);
    const int subiu = atual();
    // Without this check the round trip would also pass if the page keys did nothing.
    EXPECT_NE(subiu, esperado[static_cast<std::size_t>(pos + 1)].cod);
    confere();
    PressKey(ui::VK_NEXT);
    PressKey(ui::VK_NEXT);
    EXPECT_EQ(atual(), esperado[static_cast<std::size_t>(pos + 1)].cod);
    // The items are those of the sale reached.
    int vista = 0;
    // The handler must be in place before the click, and it closes the form so that the click can
    // return. The cast relies on the items form being the next modal one.
    OnNextModal([&](ui::Form& m) {
        vista = static_cast<v::TFrmItensVenda&>(m).Venda();
        m.Close();
    });
    f.BtnItensClick();
    EXPECT_EQ(vista, atual());

    Focus(g);
    // Going to the first sale forces the rest of the period to be read, after which grid rows and
    // positions in the expected list are the same.
    PressKey(ui::VK_HOME, ui::ssCtrl);
    EXPECT_TRUE(g.AllRowsRead());
    EXPECT_EQ(g.RowsRead(), n);
    EXPECT_EQ(g.SelectedRow(), 0);
    EXPECT_EQ(atual(), esperado.front().cod);
    confere();
    PressKey(ui::VK_END, ui::ssCtrl);
    EXPECT_EQ(atual(), esperado.back().cod);
    EXPECT_EQ(g.SelectedRow(), n - 1);
    PressKey(ui::VK_HOME, ui::ssCtrl);
    f.BtnLocalizarClick();
    EXPECT_EQ(escolhida, esperado.front().cod);

    // A search again opens on the last page anew; going to the top row again and again reads back to the first sale.
    f.BtnOKClick();
    ProcessEvents();
    EXPECT_EQ(g.RowsRead(), pagina);
    EXPECT_EQ(atual(), esperado.back().cod);
    // The bound stops the loop if the grid never reaches the first sale; the row count below then
    // fails. Events are processed after each jump so that the earlier rows can be read before the
    // next.
    for (int i = 0; i < 1000 && !g.AllRowsRead(); ++i) {
        g.SelectRow(0);
        ProcessEvents();
    }
    EXPECT_EQ(g.RowsRead(), n);
    confere();
}

TEST_F(ConsVendasJanela, TheItemsAndTheSecondCopy) {
    auto f = Consulta(1, "901");
    // The tag starts at −1 so that the 0 expected later can only come from the items form; the
    // consult itself was opened with Tag 1.
    int vista = 0, tag = -1;
    OnNextModal([&](ui::Form& m) {
        auto& i = static_cast<v::TFrmItensVenda&>(m);
        vista = i.Venda();
        tag = i.Tag();
        EXPECT_EQ(i.DBGrid1->RowCount(), 1);
        m.Close();
    });
    f->BtnItensClick();
    EXPECT_EQ(vista, 901);
    EXPECT_EQ(tag, 0);
    // The copy asked first; the preview of the station's settings.
    Messages().Answer(ui::IDNO);
    // No modal handler is set for the refused copy: after the answer no, no preview is expected.
    bool previa = false;
    f->BtnSegundaViaClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Impressão da Segunda Via?");
    EXPECT_EQ(Messages().Last().title, "Impressão de Comprovante de Venda");
    std::string texto;
    OnNextModal([&](ui::Form& p) {
        previa = true;
        // The preview's text is found by type, in the memo among its components, so the test does
        // not depend on the component's name.
        for (std::size_t i = 0; i < p.ComponentCount(); ++i)
            if (auto* m = dynamic_cast<ui::Memo*>(p.Components(i))) texto = m->Lines().Text();
        p.Close();
    });
    Messages().Answer(ui::IDYES);
    f->BtnSegundaViaClick();
    EXPECT_TRUE(previa);
    EXPECT_NE(texto.find("2a VIA - CUPOM FISCAL"), std::string::npos) << texto;
    EXPECT_NE(texto.find("                              TOTAL              8,00"), std::string::npos) << texto;
}

}  // namespace

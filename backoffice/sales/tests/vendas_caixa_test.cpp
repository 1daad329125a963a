// Sales by cash register: the change rule and the two matrix printouts as
// golden text, and the consult offscreen on a database made from db/ (totals,
// the time switch, station and operator codes carried by the combos, the
// page lists and their exceptions, the items hand-off, rights).
#include <backoffice/sales/vendas_caixa.h>
#include <backoffice/sales/vendas_caixa_form.h>

#include "venda_fixture.h"

#include <platform/sys/datetime.h>
#include <common/table_register.h>
#include <platform/sys/format.h>

#include <gtest/gtest.h>

namespace {

namespace v = backoffice::sales;
using platform::sys::Currency;

// Builds amounts from decimal text with a dot, such as "7.5", so that expected values are not
// first written as binary floating point.
Currency C(const char* s) { return Currency::FromString(s); }

// TotalDasVendas adds the value of each payment form and subtracts the rows whose TIPO is TR. In
// the third case 120 - 5 + 30 gives 145, and an empty list gives zero.
TEST(VendasCaixaRegras, ChangeRowsLowerTheSalesTotal) {
    struct Caso {
        std::vector<v::FormaVendasCaixa> formas;
        const char* total;
    } casos[] = {
        {{}, "0"},
        {{{"DN", C("120")}, {"CA", C("30")}}, "150"},
        {{{"DN", C("120")}, {"TR", C("5")}, {"CA", C("30")}}, "145"},
        {{{"TR", C("7.5")}}, "-7.5"},           // only change rows: a negative total
        {{{"TR ", C("1")}, {"DN", C("1")}}, "0"},  // TIPO compared trimmed
    };
    for (const auto& c : casos) EXPECT_EQ(v::TotalDasVendas(c.formas), C(c.total));
}

// The summary is compared as one whole text, so every blank, rule and empty line belongs to the
// expected layout. A change of column width or of paper advance in the printout must be repeated
// here.
TEST(VendasCaixaRegras, ThePeriodSummaryOnFiftyFiveColumns) {
    // The grand total is a field of its own beside its two parts, so the sample keeps 1234.5 + 25
    // = 1259.5 itself.
    v::ResumoVendasCaixa r{platform::sys::EncodeDate(2026, 3, 1), platform::sys::EncodeDate(2026, 3, 31),
                           "07-CAIXA SETE", C("1234.5"), C("25"), C("1259.5")};
    const auto m = v::MontaResumoVendasCaixa(r);
    EXPECT_EQ(m.Colunas(), 55);
    EXPECT_EQ(m.Cpi(), 20);
    const std::string esperado = std::string(55, '=') +
                                 "\n"
                                 "Periodo: 01/03/2026 a 31/03/2026\n"
                                 "07-CAIXA SETE\n" +
                                 std::string(55, '=') + "\n\n\n\n\n\n\n\n" +
                                 "Total Vendas:                          1.234,50\n"
                                 "Recebimento:                              25,00\n"
                                 "\n"
                                 "Total Geral:                           1.259,50\n"
                                 "\n"
                                 "Total do caixa:                        1.259,50\n" +
                                 std::string(55, '-') + "\n\n\n\n\n\n\n\n\n";
    EXPECT_EQ(m.Texto(), esperado);
}

// Two items cover both shapes of an item block: one with a discount line and one cancelled. The
// cancelled item is still printed at its full 45,00, then followed by its cancellation line, and
// adds nothing to the subtotal.
TEST(VendasCaixaRegras, TheSecondCouponCopy) {
    v::SegundaVia s;
    // The blanks around the name are deliberate: the expected heading is centred on the trimmed
    // text.
    s.razao = "  MERCADO BOM PRECO LTDA ";
    s.endereco = "RUA A";
    s.bairro = "CENTRO";
    s.cidade = "SAO PAULO";
    s.estado = "SP";
    s.cep = "01001-000";
    s.cnpj = "11.222.333/0001-81";
    s.ie = "123456";
    s.data = platform::sys::EncodeDate(2026, 3, 5);
    s.dataHora = platform::sys::EncodeDateTime(2026, 3, 5, 9, 7, 3);
    s.ccf = 12;
    s.coo = 345;
    s.caixa = 7;
    s.desconto = C("2");
    // The first item exercises two limits. Its 13-digit code is padded with zeros to 14 places,
    // and its description is cut after 30 characters, ending in "CINCO Q".
    s.itens = {{1, "7891234567895", "ARROZ TIPO 1 PACOTE DE CINCO QUILOS", C("2"), C("30"), C("5"), false},
               {2, "123", "FEIJAO", C("1"), C("45"), C("0"), true}};
    // A payment of zero is left out of the printed list, so TROCO has no line in the expected
    // text.
    s.pagamentos = {{"CARTAO", C("30")}, {"DINHEIRO", C("25")}, {"TROCO", C("0")}};
    s.linhasFinal = 2;
    const auto m = v::MontaSegundaVia(s);
    const std::string traco(53, '-');
    // The totals follow from the items: 2 x 30 - 5 = 55 is the subtotal, the cancelled 45 is
    // excluded, and the coupon discount of 2 brings the total to 53.
    const std::string esperado =
        "                MERCADO BOM PRECO LTDA\n"
        "                     RUA A, CENTRO\n"
        "              SAO PAULO-SP CEP:01001-000\n"
        "CNPJ: 11.222.333/0001-81\n"
        "IE: 123456\n" +
        traco +
        "\n"
        "05/03/2026  09:07:03  CCF:000012  COO:000345  ECF:007\n"
        "\n"
        "                 2a VIA - CUPOM FISCAL\n" +
        traco +
        "\n"
        "Item Codigo         Desc.   Quant.    Unit.     Total\n"
        "001  07891234567895 ARROZ TIPO 1 PACOTE DE CINCO Q\n"
        "                              2,00    30,00     60,00\n"
        "                    Desconto                    -5,00\n"
        "002  00000000000123 FEIJAO\n"
        "                              1,00    45,00     45,00\n"
        "               Cancelado Item 2                 45,00\n" +
        traco +
        "\n"
        "                              SUBTOTAL          55,00\n"
        "                              DESCONTO           2,00\n"
        "                              TOTAL             53,00\n"
        "                              CARTAO            30,00\n"
        "                              DINHEIRO          25,00\n"
        "\n"
        "\n"
        "\n";
    EXPECT_EQ(m.Texto(), esperado);
    EXPECT_EQ(m.UltimaLinha(), 26);  // the next free line 24 + LINHAS_FINAL 2
}

// Each test starts from the same small set of sales, payments, items, receivables and cheques made
// in the constructor. The expected totals in both tests are sums over these rows, so a changed or
// added row shifts figures far below.
class VendasCaixaBanco : public venda_teste::JanelaVenda<venda_teste::BaseVenda> {
protected:
    // The scripts run first because the rows below lean on records that are not inserted here,
    // such as product 1 and payment forms 1 and 68.
    VendasCaixaBanco() {
        db::RunDemoScripts(tdb.Db(), {"demo/0050_financeiro.sql", "demo/0068_venda_retaguarda.sql"});
        Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI) VALUES (7, 1, 'CAIXA SETE')");
        Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI) VALUES (8, 1, 'CAIXA OITO')");
        Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI) VALUES (105, 1, 'CAIXA CENTO E CINCO')");
        Sql("INSERT INTO USUARIO (COD_USU, NOME_USU, OPERADOR_CAIXA) VALUES (71, 'ANA', 'S')");
        Sql("INSERT INTO USUARIO (COD_USU, NOME_USU, OPERADOR_CAIXA) VALUES (72, 'BETO', 'S')");
        Sql("INSERT INTO USUARIO (COD_USU, NOME_USU, OPERADOR_CAIXA) VALUES (73, 'CARLA', 'N')");
        Sql("INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO, USA_TEF) VALUES (91, 'CARTAO', 'CA', 'N')");
        // Amounts come as text because they are pasted into the SQL as literals. Sales are dated
        // today at a chosen hour, since the tests never set the period on the form. Each sale gets
        // coupon 345 and CCF 12, the numbers sought later in the second copy.
        auto venda = [this](int cod, int caixa, int usu, const char* total, const char* desc, int canc, const char* hora) {
            Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, COD_USU, COD_CLI, DATA_VEN, DATA_HORA_VEN, TOTAL_VEN, "
                "DESCONTO_VEN, CANCELADA_VEN, CUPOM_FISCAL_VEN, R04_CCF) VALUES (" +
                std::to_string(cod) + ", 1, " + std::to_string(caixa) + ", " + std::to_string(usu) +
                ", 1, CURRENT_DATE, CAST(CURRENT_DATE || ' " + hora + "' AS TIMESTAMP), " + total + ", " + desc + ", " +
                std::to_string(canc) + ", 345, 12)");
        };
        // The hours are spread so that a limit of 10:30 keeps 9101 and the cancelled 9103 but
        // drops 9102 and 9104.
        venda(9101, 7, 71, "100", "10", 0, "09:00:00");
        venda(9102, 8, 72, "50", "0", 0, "20:00:00");
        venda(9103, 7, 71, "40", "0", 1, "10:00:00");
        venda(9104, 105, 71, "12", "0", 0, "11:00:00");
        // Form 68 is the change row: its 5 is subtracted from the total. The payment of the
        // cancelled sale 9103 must stay out of both the summary and the list of sales.
        for (const char* p : {"(9101, 1, 70)", "(9101, 91, 30)", "(9101, 68, 5)", "(9102, 1, 50)", "(9103, 1, 40)",
                          "(9104, 1, 12)"})
            Sql(std::string("INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES ") + p);
        Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO) "
            "VALUES (9101, 1, 1, 1, 2, 30, 5, 0)");
        Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO) "
            "VALUES (9101, 2, 1, 1, 1, 45, NULL, 1)");  // a cancelled item without a discount still counts
        // The receivable carries station 7 while its sale, 9102, was made at station 8. That
        // difference shows which of the two stations the consult filters on.
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
            "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, DTPAGTO_CTR, VLRPAGO_CTR, COD_CAI, COD_VENDA) VALUES "
            "(950, 1, 1, CURRENT_DATE - 30, 1, CURRENT_DATE, 25, 1, 1, 2, CURRENT_DATE, 25, 7, 9102)");
        Sql("INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP) VALUES (2, 'OUTRA LOJA')");
        // Company 2, station 7 and sale 9101, which belongs to company 1, make this cheque visible
        // only if the list does not filter by company.
        Sql("INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, COD_EMP, "
            "COD_CAIXA, COD_USUARIO, COD_VENDA) VALUES (801, 1, 1, 1, CURRENT_DATE, CURRENT_DATE + 30, 60, 2, 7, 72, 9101)");
    }
    // The match is on the whole item text, including the code padded to two digits, as in
    // "08-CAIXA OITO". A missing text gives -1, which the first test uses to prove that an
    // operator is not offered.
    static int Indice(common::TComboBox* c, const std::string& texto) {
        for (int i = 0; i < c->Items().Count(); ++i)
            if (c->Items()[i] == texto) return i;
        return -1;
    }
    // Loading is requested explicitly after the tab is selected, so the helper does not depend on
    // a change event. The enum values must keep the order of the tabs, because they are used as
    // page indexes.
    void Pagina(v::TFrmConsVendaCaixa& f, v::PaginaVendasCaixa p) {
        f.PageControl->SetActivePageIndex(static_cast<int>(p));
        f.CarregaPagina();
    }
};

// One form is used from start to end, and each step keeps the filters left by the previous one.
// Moving or removing a step therefore changes the totals expected after it.
TEST_F(VendasCaixaBanco, TotalsOfThePeriodWithAndWithoutTheTimes) {
    v::TFrmConsVendaCaixa f(nullptr, tdb.Db(), 1);
    f.Show();
    EXPECT_EQ(f.Caption(), "Vendas/Caixa");
    EXPECT_FALSE(f.BtnImp->Enabled());
    EXPECT_EQ(f.EdtHoraIni->Text(), "00:00:00");
    EXPECT_EQ(f.EdtHoraFin->Text(), "23:59:59");
    EXPECT_EQ(f.ComboCaixa->Text(), "TODOS");
    // Only checkout operators are offered.
    EXPECT_GE(Indice(f.ComboOperador, "71-ANA"), 1);
    EXPECT_EQ(Indice(f.ComboOperador, "73-CARLA"), -1);

    // Printing becomes available only once a consult has been made.
    f.BtnOKClick();
    EXPECT_TRUE(f.BtnImp->Enabled());
    EXPECT_EQ(f.LblTotalVendas->Caption(), "157,00");  // 70 + 30 + 50 + 12 less 5 of change
    // This is the discount on sale 9101 as a whole; discounts on single items have their own label
    // below.
    EXPECT_EQ(f.LblSubTotal->Caption(), "10,00");
    EXPECT_EQ(f.LblDescItens->Caption(), "5,00");      // cancelled items count too
    EXPECT_EQ(f.LblRecebimento->Caption(), "25,00");
    // Sales of 157 plus receivables of 25.
    EXPECT_EQ(f.LblTotal->Caption(), "182,00");
    EXPECT_EQ(f.LblVendasCanc->Caption(), "40,00");
    EXPECT_EQ(f.LblItensCanc->Caption(), "45,00");

    f.EdtHoraFin->SetText("10:30:00");
    f.BtnOKClick();
    // Only 9101 counts before 10:30, with 70 + 30 - 5 = 95; 9103 also falls within the hours but
    // is cancelled.
    EXPECT_EQ(f.LblTotalVendas->Caption(), "95,00");
    EXPECT_EQ(f.LblRecebimento->Caption(), "25,00");  // receivables never take the times
    // The end time still reads 10:30:00, so the return to 157,00 below proves that the switch, not
    // the field content, decides whether the hours apply.
    f.CheckHora->SetChecked(false);
    f.CheckHoraClick();
    EXPECT_FALSE(f.EdtHoraIni->Enabled());
    f.BtnOKClick();
    EXPECT_EQ(f.LblTotalVendas->Caption(), "157,00");

    // The station and operator are the codes the items carry: a code of three
    // digits is itself, not its first two.
    f.ComboCaixa->SetItemIndex(Indice(f.ComboCaixa, "105-CAIXA CENTO E CINCO"));
    f.BtnOKClick();
    EXPECT_EQ(f.LblTotalVendas->Caption(), "12,00");
    f.ComboCaixa->SetItemIndex(Indice(f.ComboCaixa, "08-CAIXA OITO"));
    f.BtnOKClick();
    EXPECT_EQ(f.LblTotalVendas->Caption(), "50,00");
    // The receivable belongs to station 7, although the sale it refers to was made at station 8:
    // its own station counts.
    EXPECT_EQ(f.LblRecebimento->Caption(), "0,00");
    // The station goes back to the first entry before an operator is picked, because the filters
    // combine. With station 8 still chosen, the receivables below would be 0,00 instead of 25,00.
    f.ComboCaixa->SetItemIndex(0);
    f.ComboOperador->SetItemIndex(Indice(f.ComboOperador, "72-BETO"));
    f.BtnOKClick();
    EXPECT_EQ(f.LblTotalVendas->Caption(), "50,00");
    EXPECT_EQ(f.LblRecebimento->Caption(), "25,00");  // receivables ignore the operator

    f.CheckHora->SetChecked(true);
    f.CheckHoraClick();
    f.EdtHoraIni->SetText("99:99:99");
    Messages().Clear();
    // The exit check reports the bad time and returns false but leaves the text in the field,
    // which the next consult then runs into.
    EXPECT_FALSE(f.HoraExit(*f.EdtHoraIni));
    EXPECT_EQ(Messages().Last().text, "Hora Inválida");

    Messages().Clear();
    f.BtnOKClick();  // a time that does not convert stops the action with the conversion error
    EXPECT_EQ(Messages().Last().text, "'99:99:99' is not a valid time");
    // A valid time is restored so that the conversion error cannot be the message seen in the next
    // step.
    f.EdtHoraIni->SetText("00:00:00");

    // The same click that worked before now ends in the refusal, so the right is checked at the
    // consult and not just when the form opens.
    negado = "C204/C";
    Messages().Clear();
    f.BtnOKClick();
    EXPECT_EQ(Messages().Last().text, common::kSemPermissao);
}

// Two static hooks of the form are replaced by recorders, one for opening a sale's items and one
// for matrix output. The test then walks through the tabs and checks at the end which sales were
// handed on.
TEST_F(VendasCaixaBanco, PageListsFollowTheSummaryAndHandTheirSaleOn) {
    std::vector<std::pair<int, int>> abertos;
    // The hooks are static and outlive any one form, so the previous functions are kept and put
    // back at the end. The recorders hold references to local vectors and must not remain
    // installed after this test.
    auto guarda = v::TFrmConsVendaCaixa::AbreItensVenda();
    v::TFrmConsVendaCaixa::AbreItensVenda() = [&](int venda, int tag) { abertos.emplace_back(venda, tag); };
    std::vector<std::string> paginas;
    auto saida = v::TFrmConsVendaCaixa::SaidaMatricial();
    v::TFrmConsVendaCaixa::SaidaMatricial() = [&](platform::ui::Component*, const char*, const common::TMatriz& m) {
        paginas.push_back(m.Texto());
    };
    {
        // The inner block destroys the forms before the hooks are restored.
        v::TFrmConsVendaCaixa f(nullptr, tdb.Db(), 1);
        f.Show();
        f.BtnOKClick();
        EXPECT_FALSE(f.Lista(v::PaginaVendasCaixa::Vendas).Active());  // the lists wait for a tab
        // The summary's first form (by description) is CARTAO: one payment row.
        Pagina(f, v::PaginaVendasCaixa::Vendas);
        EXPECT_EQ(f.Lista(v::PaginaVendasCaixa::Vendas).RecordCount(), 1u);
        EXPECT_EQ(f.Grades[0]->Columns()[6].title, "CARTAO");
        // DINHEIRO: the sale paid with two forms is listed under each.
        for (f.Formas().First(); f.Formas().FieldByName("DESCRICAO").AsString() != "DINHEIRO";) f.Formas().Next();
        // Moving to another payment form closes the loaded list while the column title already
        // follows the new form. The page has to be loaded again before its rows can be read.
        EXPECT_FALSE(f.Lista(v::PaginaVendasCaixa::Vendas).Active());
        EXPECT_EQ(f.Grades[0]->Columns()[6].title, "DINHEIRO");
        Pagina(f, v::PaginaVendasCaixa::Vendas);
        // Sales 9101, 9102 and 9104 were paid in cash; 9103 was too, but it is cancelled.
        EXPECT_EQ(f.Lista(v::PaginaVendasCaixa::Vendas).RecordCount(), 3u);
        EXPECT_TRUE(f.BtnSegundaVia->Enabled());

        // The second copy of the current sale, after the question.
        Messages().Answer(platform::ui::IDYES);
        // The question is asked inside this call, so the answer has to be queued beforehand.
        f.BtnSegundaViaClick();
        ASSERT_EQ(paginas.size(), 1u);
        EXPECT_NE(paginas[0].find("2a VIA - CUPOM FISCAL"), std::string::npos);
        // ECF:007 identifies the printed sale as 9101, the only one of the three listed that was
        // made at station 7.
        EXPECT_NE(paginas[0].find("CCF:000012  COO:000345  ECF:007"), std::string::npos);
        f.BtnImpClick();
        ASSERT_EQ(paginas.size(), 2u);
        EXPECT_NE(paginas[1].find("Total Vendas:                            157,00"), std::string::npos) << paginas[1];

        Pagina(f, v::PaginaVendasCaixa::ComDesconto);
        // The second copy is offered on the sales page but not on this one.
        EXPECT_FALSE(f.BtnSegundaVia->Enabled());
        ASSERT_EQ(f.Lista(v::PaginaVendasCaixa::ComDesconto).RecordCount(), 1u);
        // The gross value is the total plus the discount, 100 + 10 = 110. The percentage is taken
        // on that gross: 10 / 110 gives 9.09, not 10.
        EXPECT_EQ(f.Lista(v::PaginaVendasCaixa::ComDesconto).FieldByName("VL_BRUTO").AsCurrency(), C("110"));
        EXPECT_EQ(f.Lista(v::PaginaVendasCaixa::ComDesconto).FieldByName("DESC_PERC").AsCurrency().RoundTo(2),
                  C("9.09"));
        Pagina(f, v::PaginaVendasCaixa::Canceladas);
        EXPECT_EQ(f.Lista(v::PaginaVendasCaixa::Canceladas).RecordCount(), 1u);
        f.BtnItensClick();
        Pagina(f, v::PaginaVendasCaixa::ItensCancelados);
        ASSERT_EQ(f.Lista(v::PaginaVendasCaixa::ItensCancelados).RecordCount(), 1u);
        EXPECT_EQ(f.Lista(v::PaginaVendasCaixa::ItensCancelados).FieldByName("TOTAL").AsCurrency(), C("45"));
        f.BtnItensClick();  // the items view gets the row's sale explicitly
        Pagina(f, v::PaginaVendasCaixa::Recebimento);
        EXPECT_EQ(f.Lista(v::PaginaVendasCaixa::Recebimento).RecordCount(), 1u);
        f.BtnItensClick();
        // Cheques ignore the company; the other company's cheque is listed.
        Pagina(f, v::PaginaVendasCaixa::Cheques);
        EXPECT_EQ(f.Lista(v::PaginaVendasCaixa::Cheques).RecordCount(), 1u);

        // A station chosen joins CAIXA on the sale's company: a station not
        // registered for it lists nothing.
        Sql("UPDATE VENDAS SET COD_CAI = 9 WHERE COD_VEN = 9102");
        // Station 9 exists for company 2 alone, while sale 9102 belongs to company 1, so the join
        // finds no pair.
        Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI) VALUES (9, 2, 'CAIXA DA OUTRA')");
        // A second form is opened after the insert so that its station list can include the new
        // entry.
        v::TFrmConsVendaCaixa g(nullptr, tdb.Db(), 1);
        g.Show();
        g.ComboCaixa->SetItemIndex(Indice(g.ComboCaixa, "09-CAIXA DA OUTRA"));
        g.BtnOKClick();
        // The Eof test ends the search even if this station's summary has no DINHEIRO row.
        for (g.Formas().First(); !g.Formas().Eof() && g.Formas().FieldByName("DESCRICAO").AsString() != "DINHEIRO";)
            g.Formas().Next();
        Pagina(g, v::PaginaVendasCaixa::Vendas);
        EXPECT_EQ(g.Lista(v::PaginaVendasCaixa::Vendas).RecordCount(), 0u);
    }
    v::TFrmConsVendaCaixa::AbreItensVenda() = guarda;
    v::TFrmConsVendaCaixa::SaidaMatricial() = saida;
    // Pairs of sale and tag in click order: the cancelled sale, the sale holding the cancelled
    // item, and the sale behind the receivable. The tag differs with the page from which the items
    // were opened.
    const std::vector<std::pair<int, int>> esperado{{9103, 4}, {9101, 5}, {9102, 2}};
    EXPECT_EQ(abertos, esperado);
}

}  // namespace

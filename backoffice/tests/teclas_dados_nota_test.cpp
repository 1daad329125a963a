// The invoice data form's keys, pressed on the real window as its openers open it on the
// program's start-up (the demo station signed in as ADM): an other exit and an other entry
// finished in their windows, a sale closed in its closing. Enter moves on through the whole
// form and presses a focused button; the carrier's F2/F3 and its check on leaving; "Gerar NF"
// refuses what its Part refuses, opens the book register of the note, asks before printing a
// note that is not an NF-e, closes, and the opener starts its next movement.
#include "backoffice/tests/dia_loja.h"

#include <backoffice/purchases/nota_forms.h>
#include <backoffice/purchases/outros_forms.h>
#include <backoffice/sales/venda_fechamento_form.h>
#include <backoffice/sales/venda_form.h>
#include <platform/ui/testing/tabela_teclas.h>

#include <memory>

namespace {

using namespace backoffice::testing;
using platform::ui::testing::AbreJanela;
using platform::ui::testing::Efeito;
using platform::ui::testing::LinhaTecla;
namespace ui = platform::ui;
namespace bp = backoffice::purchases;
namespace v = backoffice::sales;

constexpr const char* kJanela = "Dados Nota Fiscal";

class TeclasDadosNota : public DiaDaLoja {
protected:
    void SetUp() override {
        DiaDaLoja::SetUp();
        // The notes a row sends go to the simulator, started before the company choice sets the component up.
        if (ComSimulador()) semSimulador_ = !IniciaSimulador();
        ASSERT_NO_FATAL_FAILURE(Entra());
        backoffice::DefineAoAbrirForm([this](ui::Form& f, const backoffice::AberturaForm&) { abertos_.push_back(&f); });
    }
    void TearDown() override {
        backoffice::DefineAoAbrirForm({});
        DiaDaLoja::TearDown();
    }
    // A note not of model 55 (the company's setting), printed on the pre-printed form.
    void ModeloImpresso() {
        platform::db::Query q(dm_->IBDatabase());
        q.SetSQL("UPDATE PARAMETROS SET CODIFICACAO_FISCAL = '01' WHERE COD_EMP = 1");
        q.ExecSQL();
        dm_->IBDatabase().DefaultTransaction().Commit();
    }
    // The window of a menu item, opened as the menu opens it.
    template <class Form>
    Form* DoMenu(const char* item) {
        const auto n = abertos_.size();
        backoffice::AbreForm(backoffice::AberturaDaLinha(*backoffice::LinhaDoItem(item)));
        if (abertos_.size() == n) return nullptr;
        return dynamic_cast<Form*>(abertos_.back());
    }
    // An other exit (customer 2, type 3) or other entry (supplier 1, type 1) of one can of
    // product 2702 typed in its window from the menu; its "Finalizar" opens the invoice data
    // form, handed to `naJanela`; the movement's window after it is handed to `depois`.
    AbreJanela PeloMovimento(bool entrada,
                             const std::function<void(bp::TFrmOutroMovimento&)>& depois = {}) {
        return [this, entrada, depois](const std::function<void(ui::Form&)>& naJanela) {
            auto* m = DoMenu<bp::TFrmOutroMovimento>(entrada ? "M014" : "M013");
            ASSERT_NE(m, nullptr) << "the other movement from the menu";
            Focus(*m->EdtCodParte);
            m->EdtCodParte->SetText(entrada ? "1" : "2");
            m->EdtCodParteExit();
            Focus(*m->EdtCodTipo);
            m->EdtCodTipo->SetText(entrada ? "1" : "3");
            m->EdtCodTipoExit();
            ASSERT_TRUE(m->BtnGravarClick()) << (Messages().Shown().empty() ? "" : Messages().Last().text);
            m->EdtCodPro->SetText("2702");
            m->EdtCodProExit();
            m->EdtQuant->SetValue(1);
            m->BtnGravaClick();
            ASSERT_EQ(m->Itens().RecordCount(), 1) << (Messages().Shown().empty() ? "" : Messages().Last().text);
            OnNextModal([&](ui::Form& f) { naJanela(f); });
            m->BtnFinaliza->Click();
            if (depois) depois(*m);
            m->Close();
            ProcessEvents();
        };
    }
    std::string UltimaNota(const char* coluna) {
        return Um(std::string("SELECT FIRST 1 ") + coluna + " FROM NOTA_FISCAL ORDER BY COD_NF DESC");
    }
    // The carrier typed where the clerk types it (the rows that generate need one).
    static void Transportadora(ui::Form& f) {
        platform::ui::testing::ControleDe(f, "EdtCodTransp")->SetFocus();
        static_cast<common::TEdit*>(platform::ui::testing::ControleDe(f, "EdtCodTransp"))->SetText("1");
    }
    // The book register the generation opens, closed as the clerk closes it.
    void FechaORegistro(std::string* visto = nullptr) {
        OnNextModal([visto](ui::Form& r) {
            if (visto) *visto = r.Caption() + " | " + r.Name();
            r.Close();
        });
    }

    virtual bool ComSimulador() const { return false; }

    std::vector<ui::Form*> abertos_;
    bool semSimulador_ = false;
};

// The same, the station's NF-e going to the tax-service simulator.
class TeclasDadosNotaNFe : public TeclasDadosNota {
protected:
    bool ComSimulador() const override { return true; }
};

// Enter moves to the next control in every field, the carrier looked up on leaving; F2
// and F3 open the carrier's consult and register; "Gerar NF" pressed with Enter refuses
// an empty carrier and an exit before the emission.
TEST_F(TeclasDadosNota, EnterAvancaPeloFormularioEFunçõesDaTransportadora) {
    const auto ontem = platform::sys::DateToStr(platform::sys::Date() - 1);
    RodaTabela(
        {
            // Emission date, exit date and time.
            {kJanela, "EdtDataEmissao", "{Enter}", Efeito::Foco, "EdtDataSaida"},
            {kJanela, "EdtDataSaida", "{Enter}", Efeito::Foco, "EdtHoraSaida"},
            {kJanela, "EdtHoraSaida", "{Enter}", Efeito::Foco, "EdtCodTransp"},
            // Carrier: looked up on leaving (the name is shown, not a stop), unknown refused.
            {kJanela, "EdtCodTransp", "1{Enter}", Efeito::Foco, "RdgFrete", {}, 0, {},
             [](ui::Form& f) {
                 const auto& n = static_cast<bp::TFrmDadosNotaFiscal&>(f).EdtNomeTransp->Text();
                 return n == "TRANSPORTES PAULISTA LTDA" ? std::string() : "the carrier's name shows \"" + n + "\"";
             }},
            {kJanela, "EdtCodTransp", "99{Enter}", Efeito::Mensagem, "Transportadora não Cadastrada", {}, 0, {},
             [](ui::Form&) {
                 return platform::ui::testing::NomeDoFoco() == "EdtCodTransp" ? std::string() : "the focus back on the code";
             }},
            // Entering the carrier's code selects it: what is typed replaces it.
            {kJanela, "EdtHoraSaida", "{Enter}2", Efeito::Valor, "2", "EdtCodTransp", 0,
             [](ui::Form& f) { static_cast<common::TEdit*>(platform::ui::testing::ControleDe(f, "EdtCodTransp"))->SetText("1"); }},
            {kJanela, "EdtCodTransp", "{F2}", Efeito::Abre, "FrmConsTransp"},
            {kJanela, "EdtCodTransp", "{F3}", Efeito::Abre, "FrmCadTransp"},
            // Freight payer, volumes, weights, complementary information, then the button.
            {kJanela, "RdgFrete", "{Enter}", Efeito::Foco, "EdtQuantidade"},
            {kJanela, "EdtQuantidade", "{Enter}", Efeito::Foco, "EdtEspecie"},
            {kJanela, "EdtEspecie", "{Enter}", Efeito::Foco, "EdtMarca"},
            {kJanela, "EdtMarca", "{Enter}", Efeito::Foco, "EdtNum"},
            {kJanela, "EdtNum", "{Enter}", Efeito::Foco, "EdtPesoBruto"},
            {kJanela, "EdtPesoBruto", "{Enter}", Efeito::Foco, "EdtPesoLiquido"},
            {kJanela, "EdtPesoLiquido", "{Enter}", Efeito::Foco, "MemoObs"},
            {kJanela, "MemoObs", "{Enter}", Efeito::Foco, "BtnGeraNF"},
            // Enter on "Gerar NF" presses it: its refusals, each with the focus where the Part puts it.
            {kJanela, "BtnGeraNF", "{Enter}", Efeito::Mensagem, "Digite o código da transportadora", {}, 0, {},
             [](ui::Form&) {
                 return platform::ui::testing::NomeDoFoco() == "EdtCodTransp" ? std::string() : "the focus on the carrier";
             }},
            {kJanela, "BtnGeraNF", "{Enter}", Efeito::Mensagem, "Data da saída não pode ser menor que data da emissão",
             {}, 0,
             [ontem](ui::Form& f) {
                 Transportadora(f);
                 static_cast<common::TMaskEdit*>(platform::ui::testing::ControleDe(f, "EdtDataSaida"))->SetText(ontem);
             },
             [](ui::Form&) {
                 return platform::ui::testing::NomeDoFoco() == "EdtDataSaida" ? std::string() : "the focus on the exit date";
             }},
            // Enter on "Sair" closes the form, nothing generated.
            {kJanela, "BtnSair", "{Enter}", Efeito::Fecha, ""},
        },
        PeloMovimento(false));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM NOTA_FISCAL"), "0") << "no row generated a note";
}

// "Gerar NF" of a note not of model 55: the book register of the note opens on its
// record (the exits book for an other exit, the entries book for an other entry), then
// "Confirma a Impressão da Nota Fiscal n. ..." asks before printing, and the form closes.
TEST_F(TeclasDadosNota, GerarNFAbreOLivroEPerguntaAntesDeImprimir) {
    ModeloImpresso();
    const auto pergunta = [this](ui::Form& f) -> std::string {
        const std::string esperado = "Confirma a Impressão da Nota Fiscal n. " + UltimaNota("NUMERO_NOTA_NF");
        bool visto = false;
        for (const auto& m : Messages().Shown()) visto = visto || (m.text == esperado && m.title == "Atenção");
        if (!visto) return "the box \"" + esperado + "\" (title Atenção)";
        return f.Showing() && f.ModalResult() == ui::mrNone ? "the form closed after the question" : "";
    };
    RodaTabela(
        {
            {kJanela, "BtnGeraNF", "{Enter}", Efeito::Abre, "^Registro de Saídas \\| FrmRegSaidas$", {}, ui::IDNO,
             Transportadora,
             [this](ui::Form&) {
                 const std::string reg = Um("SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = " +
                                            UltimaNota("COD_NF"));
                 return reg == "1" ? std::string() : "the note's exits-book record (" + reg + ")";
             }},
            {kJanela, "BtnGeraNF", "{Enter}", Efeito::Confere, "", {}, ui::IDNO,
             [this](ui::Form& f) {
                 Transportadora(f);
                 FechaORegistro();
             },
             pergunta},
        },
        PeloMovimento(false));
    RodaTabela({{kJanela, "BtnGeraNF", "{Enter}", Efeito::Abre, "^Registro de Entradas \\| FrmRegEntradas$", {},
                 ui::IDNO, Transportadora}},
               PeloMovimento(true));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM REGISTRO_LIVRO_ENTRADAS WHERE CODIGO_NOTA_FISCAL = " + UltimaNota("COD_NF")), "1");
}

// The other movement's note made, its window starts the next movement ("Novo"); left
// without a note, the movement stays on screen.
TEST_F(TeclasDadosNota, OutroMovimentoComecaOProximoDepoisDaNota) {
    ModeloImpresso();
    bool novo = false, mantido = false;
    PeloMovimento(false, [&](bp::TFrmOutroMovimento& m) { novo = m.Inserindo() && m.EdtCodigo->Text().empty(); })(
        [&](ui::Form& f) {
            Transportadora(f);
            FechaORegistro();
            Messages().Answer(ui::IDNO);
            Focus(*static_cast<bp::TFrmDadosNotaFiscal&>(f).BtnGeraNF);
            PressKey(ui::VK_RETURN);
        });
    EXPECT_TRUE(novo) << "the other exit's window in a new movement after its note";
    PeloMovimento(false, [&](bp::TFrmOutroMovimento& m) { mantido = !m.EdtCodigo->Text().empty(); })(
        [&](ui::Form& f) {
            Focus(*static_cast<bp::TFrmDadosNotaFiscal&>(f).BtnSair);
            PressKey(ui::VK_RETURN);
        });
    EXPECT_TRUE(mantido) << "the movement without a note stays";
}

// A sale's NF-e (model 55): its note made, the book register shown, the reminder said and
// the form left open; closing it ends the sale's closing and the sale entry starts the next
// sale (no closing left with "Gerar NF" disabled).
TEST_F(TeclasDadosNota, VendaComecaAProximaDepoisDaNota) {
    auto* venda = DoMenu<v::TFrmVenda>("M002");
    ASSERT_NE(venda, nullptr) << "the sale entry from the menu";
    venda->EdtCodcli->SetText("2");
    OnNextModal([](ui::Form& situacao) { situacao.Close(); });  // the customer's situation
    venda->EdtCodcliExit();
    venda->EdtCodTPV->SetText("1");
    venda->EdtCodTPVExit();
    venda->EdtCodVend->SetText("1");
    venda->EdtCodVendExit();
    ASSERT_TRUE(venda->BtnGravarClick()) << (Messages().Shown().empty() ? "" : Messages().Last().text);
    const std::string codVen = venda->EdtCod->Text();
    venda->EdtCodPro->SetText("2702");
    venda->EdtCodProExit();
    venda->EdtQuant->SetValue(2);
    venda->EdtQuantExit();
    venda->BtnGrava->Click();
    bool fechamentoAberto = true;
    std::string registro, lembrete;
    OnNextModal([&](ui::Form& m) {
        auto& fecha = dynamic_cast<v::TFrmFechaVenda&>(m);
        Messages().Answer(ui::IDOK);
        Messages().Answer(ui::IDNO);  // no non-fiscal receipt
        fecha.BtnOkClick();
        ASSERT_TRUE(fecha.BtnGeraNF->Enabled());
        OnNextModal([&](ui::Form& n) {
            auto& nf = dynamic_cast<bp::TFrmDadosNotaFiscal&>(n);
            Focus(*nf.EdtCodTransp);
            Type("1");
            FechaORegistro(&registro);
            Focus(*nf.BtnGeraNF);
            PressKey(ui::VK_RETURN);
            lembrete = Messages().Shown().empty() ? "" : Messages().Last().text;
            EXPECT_TRUE(n.Showing() && n.ModalResult() == ui::mrNone) << "the form stays open after the reminder";
            Focus(*nf.BtnSair);
            PressKey(ui::VK_RETURN);
        });
        fecha.BtnGeraNF->Click();
        fechamentoAberto = m.ModalResult() == ui::mrNone;
    });
    venda->BtnFinalizaClick();
    EXPECT_EQ(registro, "Registro de Saídas | FrmRegSaidas");
    EXPECT_EQ(lembrete, "Enviar nota pelo gerenciador de NF-e!");
    EXPECT_EQ(Um("SELECT COD_NF FROM VENDAS WHERE COD_VEN = " + codVen), UltimaNota("COD_NF"));
    EXPECT_FALSE(fechamentoAberto) << "the sale's closing ended with its note";
    EXPECT_TRUE(venda->Inserindo() && venda->EdtCod->Text().empty()) << "the sale entry in a new sale";
    venda->Close();
    ProcessEvents();
}

// An other entry's NF-e (model 55): "Gerar NF" opens the entries book's register on the
// note's record, then issues the NF-e at once, asking nothing (no "Enviar a NF-e?"); the
// authorised note's DANFE shows, the form closes and the entry's window starts the next one.
TEST_F(TeclasDadosNotaNFe, OutraEntradaEmiteANFeSemPerguntar) {
    if (semSimulador_) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
    auto livro = std::make_shared<std::string>(), danfe = std::make_shared<std::string>();
    bool novo = false;
    RodaTabela({{kJanela, "BtnGeraNF", "{Enter}", Efeito::Fecha, "", {}, 0,
                 [this, livro, danfe](ui::Form& f) {
                     Transportadora(f);
                     OnNextModal([this, livro, danfe](ui::Form& r) {
                         *livro = r.Name();
                         OnNextModal([danfe](ui::Form& d) {
                             *danfe = d.Caption();
                             d.Close();
                         });
                         r.Close();
                     });
                 },
                 [this, livro, danfe](ui::Form&) -> std::string {
                     for (const auto& m : Messages().Shown())
                         if (m.text == "Enviar a NF-e?") return "asked \"Enviar a NF-e?\"";
                     if (*livro != "FrmRegEntradas") return "the entries book's register not shown (" + *livro + ")";
                     const std::string chave = UltimaNota("CHAR_LENGTH(TRIM(CHAVE_ACESSO_NFE))");
                     if (chave != "44")
                         return "the NF-e not authorised (" + chave + "); last message: " +
                                (Messages().Shown().empty() ? "" : Messages().Last().text);
                     return *danfe == "DANFE" ? "" : "no DANFE shown (" + *danfe + ")";
                 }}},
               PeloMovimento(true, [&](bp::TFrmOutroMovimento& m) { novo = m.Inserindo() && m.EdtCodigo->Text().empty(); }));
    EXPECT_TRUE(novo) << "the other entry's window in a new movement after its NF-e";
}

}  // namespace

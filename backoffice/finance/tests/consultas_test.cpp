// The finance lookups offscreen on a database made from db/: each one's
// search button runs its own search (a refused filter shows its message),
// "Sair" (where there is one) and Esc close it, and it opens again as it
// opened the first time.
#include <backoffice/finance/cartao_form.h>
#include <backoffice/finance/cheques_rel_form.h>
#include <backoffice/finance/cons_caixa_form.h>
#include <backoffice/finance/cons_pagar_form.h>
#include <backoffice/finance/cons_receber_form.h>
#include <backoffice/finance/lanc_receber_form.h>
#include <backoffice/finance/mensagens.h>
#include <backoffice/finance/rel_bancos.h>
#include <backoffice/finance/repasse_form.h>

#include <common/register_forms.h>
#include <db/testing/temp_database.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

namespace f = backoffice::finance;
namespace ui = platform::ui;
using platform::sys::EncodeDate;

// The folder and the database are members, so they exist before SetUp runs and are removed only
// after TearDown. MV_HOME therefore names an existing folder for as long as it is set.
class Consultas : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        // Grants every access asked for, so a refusal met in the test comes from the search itself
        // and not from a missing permission.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    }
    void TearDown() override {
        // The check is kept outside the fixture and would otherwise carry over into the next test.
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    platform::sys::TempFolder home{"mvconsfin"};
    db::testing::TempDatabase tdb;
};

// A period whose end comes before its start, in pickers or in masked dates.
void Invertido(ui::DateTimePicker* ini, ui::DateTimePicker* fim) {
    ini->SetDate(EncodeDate(2026, 3, 10));
    fim->SetDate(EncodeDate(2026, 3, 1));
}
// The overload for masked fields writes the same two days as text, day first. The type of a form's
// date fields picks the version, so the table below calls both alike.
void Invertido(common::TMaskEdit* ini, common::TMaskEdit* fim) {
    ini->SetText("10/03/2026");
    fim->SetText("01/03/2026");
}

// Lets a case be written against its own form type while the table stores one common signature. F
// has to be named, since it cannot be deduced from a lambda. The cast is to a reference, so a case
// paired with the wrong form throws std::bad_cast instead of working on it.
template <class F>
std::function<void(common::TFrmConsNovo&)> Em(std::function<void(F&)> prepara) {
    return [prepara](common::TFrmConsNovo& c) { prepara(dynamic_cast<F&>(c)); };
}

// One lookup and what its search should answer. The caller owns what cria returns, prepara may be
// empty, and recusa must not be null because its first character is read to tell the two outcomes
// apart.
struct Caso {
    const char* nome;
    std::function<common::TFrmConsNovo*(platform::db::Database&)> cria;
    std::function<void(common::TFrmConsNovo&)> prepara;
    const char* recusa;  // the search's message ("": it lists quietly)
};

TEST_F(Consultas, SearchCloseAndEscOnEveryLookup) {
    using common::TFrmConsNovo;
    using Db = platform::db::Database;
    const Caso casos[] = {
        {"FrmConsCTRAdm", [](Db& db) -> TFrmConsNovo* { return new f::TFrmConsCTRAdm(nullptr, db, 1, nullptr); },
         Em<f::TFrmConsCTRAdm>([](auto& c) { Invertido(c.EdtDataIni, c.EdtDataFin); }), f::kDataFinalMenor},
        {"FrmConsAdmCartaoCred", [](Db& db) -> TFrmConsNovo* { return new f::TFrmConsAdmCartaoCred(nullptr, db, 1, 1); },
         {}, "Digite o código da Administradora"},
        {"FrmConsCheques", [](Db& db) -> TFrmConsNovo* { return new f::TFrmConsCheques(nullptr, db, 1); },
         Em<f::TFrmConsCheques>([](auto& c) { Invertido(c.EdtDataIni, c.EdtDataFin); }), f::kDataFinalMenor},
        {"FrmConsLancCaixa",
         [](Db& db) -> TFrmConsNovo* { return new f::TFrmConsLancCaixa(nullptr, db, 1, "MERCEARIA DEMO LTDA"); }, {},
         ""},
        {"FrmConsLancPagar", [](Db& db) -> TFrmConsNovo* { return new f::TFrmConsLancPagar(nullptr, db, 1); },
         Em<f::TFrmConsLancPagar>([](auto& c) { Invertido(c.EdtDataIni, c.EdtDataFin); }), f::kDataFinalMenorPagar},
        {"FrmConsPagar", [](Db& db) -> TFrmConsNovo* { return new f::TFrmConsPagar(nullptr, db, 1); },
         Em<f::TFrmConsPagar>([](auto& c) { Invertido(c.EdtDataIni, c.EdtDataFin); }), f::kDataFinalMenorPagar},
        {"FrmConsContasRec", [](Db& db) -> TFrmConsNovo* { return new f::TFrmConsContasRec(nullptr, db, 1, 1); },
         Em<f::TFrmConsContasRec>([](auto& c) { Invertido(c.EdtDataIni, c.EdtDataFim); }), f::kDataFinalMenor},
        {"FrmConsLancReceber", [](Db& db) -> TFrmConsNovo* { return new f::TFrmConsLancReceber(nullptr, db, 1); },
         Em<f::TFrmConsLancReceber>([](auto& c) {
             // The option is set and TrocaEscolha called before the dates are written, so the
             // reversed period is the last thing put into the form before the search.
             c.RdgConsultar->SetItemIndex(0);
             c.TrocaEscolha();
             Invertido(c.EdtDataIni, c.EdtDataFim);
         }),
         f::kDataFinalMenor},
        {"FrmConsCCChequesAberto",
         [](Db& db) -> TFrmConsNovo* { return new f::TFrmConsCCChequesAberto(nullptr, db); }, {},
         "Erro ao buscar a Conta"},
        {"FrmConsRepasse",
         [](Db& db) -> TFrmConsNovo* { return new f::TFrmConsRepasse(nullptr, db, 1, "MERCEARIA DEMO LTDA"); }, {}, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        std::unique_ptr<TFrmConsNovo> c(caso.cria(tdb.Db()));
        ASSERT_EQ(c->Name(), caso.nome);
        // The window keeps its own closing; the test keeps the window.
        int fechou = 0;
        // The form's own handler is copied before being replaced and runs first; the action is
        // overwritten after it. In the other order the form could still pick an action that
        // destroys it, while the second pass and the unique_ptr both need it alive.
        auto fecha = c->OnClose;
        c->OnClose = [&](ui::Component& w, ui::CloseAction& a) {
            if (fecha) fecha(w, a);
            a = ui::CloseAction::Hide;
            ++fechou;
        };
        // The first pass closes by "Sair" where there is one, the second by Esc, so fechou must
        // read 1 and then 2. The same object is shown again, which is what tests reopening.
        for (int vez = 0; vez < 2; ++vez) {
            c->Show();
            ProcessEvents();
            ASSERT_TRUE(c->Showing());
            // Messages pile up across passes and lookups, and several lookups share one text.
            // Without this count, a message left by an earlier case could pass for the present
            // one.
            const std::size_t antes = Messages().Shown().size();
            if (caso.prepara) caso.prepara(*c);
            c->BtnOK->Click();
            if (*caso.recusa) {
                ASSERT_GT(Messages().Shown().size(), antes);
                EXPECT_EQ(Messages().Last().text, caso.recusa);
            } else {
                EXPECT_EQ(Messages().Shown().size(), antes) << Messages().Last().text;
            }
            if (vez == 0 && c->BtnSair) {  // the cash lookup has none
                c->BtnSair->Click();
            } else {
                // A key goes to the focused control, so focus is put on a known one after the
                // preparation and the search.
                Focus(*c->BtnOK);
                PressKey(ui::VK_ESCAPE);
            }
            ProcessEvents();
            EXPECT_FALSE(c->Showing());
            EXPECT_EQ(fechou, vez + 1);
        }
    }
}

}  // namespace

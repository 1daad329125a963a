// The month's Sintegra of the shop's first day from the path a shop takes:
// the demo leaves "Gerar Sintegra" off, so the user ticks it in the settings;
// a purchase finished in the purchase entry writes its entries-book record, an
// invoice finished (and its NF-e sent when the simulator is there) its
// exits-book record; the Sintegra of the month then holds records 50 and 54.
#include "backoffice/tests/dia_loja_sintegra.h"

#include <backoffice/admin/configuracoes_form.h>
#include <backoffice/fiscal/sintegra.h>

#include <fstream>
#include <sstream>

namespace {

using namespace backoffice::testing;
namespace ui = platform::ui;

TEST_F(SintegraDoDia, OsLivrosDoMesNoArquivoSintegra) {
    const bool comSimulador = IniciaSimulador();
    ASSERT_NO_FATAL_FAILURE(Entra());
    EXPECT_NE(Um("SELECT GERAR_SINTEGRA FROM PARAMETROS WHERE COD_EMP = 1"), "S") << "the demo leaves it off";
    bool gravou = false;
    OnNextModal([&](ui::Form& m) {
        auto& c = dynamic_cast<backoffice::admin::TFrmConfiguracoes&>(m);
        c.C<ui::CheckBox>("CheckSintegra").SetChecked(true);
        gravou = c.btnOKClick();
        if (!gravou && !Messages().Shown().empty()) ADD_FAILURE() << Messages().Last().text;
        m.Close();
    });
    backoffice::AbreForm(backoffice::AberturaDaLinha(*backoffice::LinhaDoItem("B005")));
    ASSERT_TRUE(gravou) << "step: \"Gerar Sintegra\" ticked in the settings";
    ASSERT_EQ(Um("SELECT GERAR_SINTEGRA FROM PARAMETROS WHERE COD_EMP = 1"), "S");

    backoffice::DefineAoAbrirForm([&](ui::Form& f, const backoffice::AberturaForm&) { abertos_.push_back(&f); });
    ASSERT_NO_FATAL_FAILURE(CompraFinalizada());
    NotaFinalizada(comSimulador);
    backoffice::DefineAoAbrirForm({});

    // The month's file with records 50, 54 and 75.
    namespace fi = backoffice::fiscal;
    fi::OpcoesSintegra o;
    const auto hoje = platform::sys::Date();
    int a = 0, m = 0, d = 0;
    platform::sys::DecodeDate(hoje, a, m, d);
    o.inicio = platform::sys::EncodeDate(a, m, 1);
    o.fim = platform::sys::IncDay(platform::sys::IncMonth(o.inicio, 1), -1);
    o.codEmp = 1;
    o.r60M = o.r60A = o.r60D = o.r60I = o.r60R = o.r61 = o.r61R = o.r70 = o.r74 = false;
    const std::string arquivo = data_.Path() + "sintegra.txt";
    auto& t = dm_->IBDatabase().DefaultTransaction();
    if (t.InTransaction()) t.Commit();
    fi::ResultadoSintegra r;
    try {
        r = fi::GeraArquivoSintegra(dm_->IBDatabase().Settings(), o, arquivo, {});
    } catch (const std::exception& x) {
        FAIL() << "step: the Sintegra file: " << x.what();
    }
    EXPECT_EQ(r.n50, 2) << "one entry and one exit";
    EXPECT_GE(r.n54, 1);
    std::ifstream in(arquivo);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("\n50"), std::string::npos);
    EXPECT_NE(ss.str().find("\n54"), std::string::npos);
    const char* dados = std::getenv("MV_SHARED_DATA");
    const std::string checker = dados ? std::string(dados) + "/../tools/check_sintegra.py" : std::string();
    if (checker.empty() || !platform::sys::FileExists(checker)) return;
    EXPECT_EQ(std::system(("python3 '" + checker + "' '" + arquivo + "' >/dev/null 2>&1").c_str()), 0)
        << "check_sintegra.py refused " << arquivo;
}

}  // namespace

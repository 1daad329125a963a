// The plain dialog's keys: Enter goes through the controls in tab order and
// is eaten, other characters reach the control, Esc closes the form.
#include <common/control_builder.h>
#include <common/grid_builder.h>
#include <common/interposer.h>
#include <common/lista_memoria.h>

#include <platform/db/memdataset.h>

#include <platform/ui/testing/uitest.h>

namespace {

namespace ui = platform::ui;

class ControlBuilder : public ui::testing::UiTest {};

TEST_F(ControlBuilder, EnterMovesToTheNextControlAndEscCloses) {
    common::TForm f(nullptr);
    auto* a = common::Cria<common::TEdit>(&f, &f, "A", 8, 8, 80);
    auto* b = common::Cria<common::TEdit>(&f, &f, "B", 8, 40, 80);
    f.SetKeyPreview(true);
    common::EscFechaEnterProximo(f);
    f.Show();
    Focus(*a);
    Type("1");
    PressKey(13);
    EXPECT_EQ(a->Text(), "1");
    EXPECT_EQ(f.ActiveControl(), b);
    PressKey(13);
    EXPECT_EQ(f.ActiveControl(), a);
    ASSERT_TRUE(f.Showing());
    PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(f.Showing());
}

// A caption over its input: as wide as the input, as given, or sized to its
// text; the input `dy` below. The owner's controls, in that order.
TEST_F(ControlBuilder, CaptionOverInputTakesItsWidthAsAsked) {
    common::TForm f(nullptr);
    struct Caso {
        int wRotulo, dy, larguraRotulo;
    } casos[] = {{common::kRotuloDaEntrada, 16, 120}, {60, 18, 60}, {common::kRotuloDoTexto, 16, 5 * 7 + 8}};
    int y = 0;
    for (const Caso& c : casos) {
        auto* e = common::ComRotulo<common::TEdit>(&f, &f, "Edt" + std::to_string(y), "Valor", 10, y, 120, c.wRotulo,
                                                   c.dy);
        auto* l = dynamic_cast<ui::Label*>(f.Components(f.ComponentCount() - 2));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->Caption(), "Valor");
        EXPECT_EQ(l->Width(), c.larguraRotulo) << c.wRotulo;
        EXPECT_EQ(e->Top(), y + c.dy);
        EXPECT_EQ(e->Left(), 10);
        EXPECT_EQ(e->Width(), 120);
        y += 50;
    }
}

// A fixed caption keeps its size whatever its text; a plain one sizes to it.
TEST_F(ControlBuilder, FixedCaptionKeepsItsSizeAndFont) {
    common::TForm f(nullptr);
    auto* fixo = common::RotuloFixo(&f, "LblFixo", "UM TEXTO BEM MAIS LONGO QUE O ROTULO", 8, 8, 60, 20, 14, true);
    EXPECT_EQ(fixo->Width(), 60);
    EXPECT_EQ(fixo->Height(), 20);
    EXPECT_EQ(fixo->Font().size, 14);
    EXPECT_TRUE(fixo->Font().bold);
    auto* livre = common::ComTexto<ui::Label>(&f, &f, "LblLivre", "UM TEXTO BEM MAIS LONGO QUE O ROTULO", 8, 40, 60);
    EXPECT_GT(livre->Width(), 60);
}

// A button's click runs its action; Esc is held back while `fica` says so,
// and Enter stays on the control that takes it.
TEST_F(ControlBuilder, ButtonClickAndKeysHeldBack) {
    common::TForm f(nullptr);
    int cliques = 0;
    auto* b = common::CriaBotao(&f, &f, "BtnOk", "&OK", 8, 80, 90, 28, [&] { ++cliques; });
    EXPECT_EQ(b->Caption(), "&OK");
    EXPECT_EQ(b->Height(), 28);
    auto* a = common::Cria<common::TEdit>(&f, &f, "A", 8, 8, 80);
    auto* grade = common::Cria<common::TEdit>(&f, &f, "B", 8, 40, 80);
    common::Janela(f, "FrmTeste", "Teste", 200, 140);
    EXPECT_TRUE(f.KeyPreview());
    bool segura = true;
    common::FechaComEsc(f, [&] { return segura; });
    common::EnterComoTab(f, grade);
    f.Show();
    b->Click();
    EXPECT_EQ(cliques, 1);
    Focus(*a);
    PressKey(13);
    EXPECT_EQ(f.ActiveControl(), grade);
    PressKey(13);
    EXPECT_EQ(f.ActiveControl(), grade);
    PressKey(ui::VK_ESCAPE);
    EXPECT_TRUE(f.Showing());
    segura = false;
    PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(f.Showing());
}

// A grid over a list of the form's own; a NULL value leaves its field empty;
// letting go leaves the list whole.
TEST_F(ControlBuilder, GridOverAListLetsGoOfIt) {
    platform::db::MemDataSet lista;
    lista.AddFieldDef("COD", platform::db::DataType::Integer);
    lista.AddFieldDef("NOME", platform::db::DataType::String, 20);
    lista.CreateDataSet();
    common::AcrescentaLinha(lista, {{"COD", 1}, {"NOME", "UM"}});
    common::AcrescentaLinha(lista, {{"COD", 2}, {"NOME", platform::db::Value::Null()}});
    {
        common::TForm f(nullptr);
        ui::DataSource* ds = nullptr;
        auto* g = common::GradeSobre(&f, &f, "DBGrid1", lista, ds, 8, 8, 200, 100);
        ASSERT_NE(ds, nullptr);
        EXPECT_EQ(g->Source(), ds);
        EXPECT_EQ(g->RowCount(), 2);
        common::SoltaDados(g, ds);
        EXPECT_EQ(g->Source(), nullptr);
    }
    lista.Last();
    EXPECT_EQ(lista.FieldByName("COD").AsInteger(), 2);
    EXPECT_TRUE(lista.FieldByName("NOME").IsNull());
}

}  // namespace

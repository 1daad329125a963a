/*
 * Runs the label queue window and the set-up window for clothing labels, and lays out the strip
 * and sheet reports. TFrmRelEtiqueta changes the queue through fila_, and BuscaETQ then reloads it
 * into linhas_, which printing uses, and dados_, which the grid shows. BtnImpClick turns linhas_
 * into matrix printer text, a strip report, a sheet preview or records for TfrmConfigETQ. That
 * window copies its fields into Etiquetas before it tests or prints. The product search and
 * registration windows come from outside through DefineJanelasProdutoEtiqueta.
 */
#include "backoffice/products/labels/label_forms.h"

#include <common/control_builder.h>
#include <common/lista_memoria.h>
#include <common/matrix_printer.h>
#include <common/register_forms.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/engine.h>
#include <platform/report/preview/previewform.h>
#include <platform/report/printing.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <unistd.h>

#include <filesystem>

namespace backoffice::products::labels {

namespace {
// A function static is built at its first use, so the windows can be registered at any point of
// the start-up without depending on the order in which globals are built.
JanelasProdutoEtiqueta& Janelas() {
    static JanelasProdutoEtiqueta j;
    return j;
}
}  // namespace

// Replaces both windows at once. One that is left unset makes its key do nothing, because the
// callers test it before the call.
void DefineJanelasProdutoEtiqueta(JanelasProdutoEtiqueta janelas) { Janelas() = std::move(janelas); }

using platform::util::Trim;
namespace rp = platform::report;

namespace {

// Opened anew at each use, with the file name matched without regard to case in the program
// folder.
platform::sys::TIniFile IniLocal() {
    return platform::sys::TIniFile(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "dovuzazodav.ini"));
}

// The button gets dono as its owner, and nothing here deletes it.
ui::Button* Botao(ui::Component* dono, const char* texto, int x, int y, int w = 90) {
    auto* b = new ui::Button(dono);
    b->SetCaption(texto);
    b->SetBounds(x, y, w, 27);
    return b;
}

// Only a Yes counts as consent; any other way of leaving the box is a refusal.
bool Pergunta(const char* texto) {
    return ui::MessageBox(texto, "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
}

}  // namespace

std::string NomeEstacao() {
    char nome[256] = {};
    // One byte less than the buffer is offered, so the zero fill still ends the text when a long
    // name is cut. A failure gives an empty name.
    if (::gethostname(nome, sizeof nome - 1) != 0) return "";
    return nome;
}

// ---- TfrmConfigETQ

TfrmConfigETQ::TfrmConfigETQ(ui::Component* owner) : TForm(owner) {
    SetName("frmConfigETQ");
    SetCaption("Configuração de etiquetas");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(440, 250);
    common::CriaRotulo(this, this, "Modelo:", 10, 10, 60);
    cbModelo = new ui::ComboBox(this);
    cbModelo->SetBounds(80, 8, 140, 21);
    cbModelo->SetStyle(ui::ComboStyle::DropDownList);
    // Configura casts the chosen index straight to TOrviETQModelo, so these entries must keep the
    // order of that enum.
    for (const char* m : {"etqNenhuma", "etqPpla", "etqPPlb", "etqZPLII", "etqEpl2"}) cbModelo->Items().Add(m);
    common::CriaRotulo(this, this, "Porta:", 10, 38, 60);
    cbPorta = new ui::ComboBox(this);
    cbPorta->SetBounds(80, 36, 320, 21);
    // The station's name builds the shared printer paths: on a machine called CAIXA the list
    // offers \\CAIXA\ZEBRA and \\CAIXA\ARGOX.
    const std::string maquina = NomeEstacao();
    for (const std::string& p : {std::string("LPT1"), std::string("LPT2"), std::string("COM1"), std::string("COM2"),
                                 std::string("COM3"), "\\\\" + maquina + "\\ZEBRA", "\\\\" + maquina + "\\ARGOX",
                                 std::string("Digite a porta")})
        cbPorta->Items().Add(p);
    common::CriaRotulo(this, this, "Imagen 180x100 :", 10, 66, 120);
    Logo = new common::TEdit(this);
    Logo->SetBounds(130, 64, 246, 21);
    // Loading the picture is left to this handler; BtnLogoClick just fills in the path.
    Logo->OnChange = [this](ui::Component&) { LogoChange(); };
    BtnLogo = Botao(this, "...", 378, 64, 22);
    BtnLogo->SetName("BtnLogo");
    BtnLogo->OnClick = [this](ui::Component&) { BtnLogoClick(); };
    Image1 = new ui::Image(this);
    Image1->SetBounds(10, 92, 180, 100);
    common::CriaRotulo(this, this, "Descrição do produto 46 caracteres", 200, 96, 236);
    Button1 = Botao(this, "Apagar Imagen", 200, 120, 200);
    Button1->OnClick = [this](ui::Component&) { Button1Click(); };
    Button2 = Botao(this, "Testar Etiqueta", 10, 210, 190);
    Button2->OnClick = [this](ui::Component&) { Button2Click(); };
    Imp = Botao(this, "Clique Testar", 210, 210, 190);
    Imp->OnClick = [this](ui::Component&) { ImpClick(); };
    // usleep counts microseconds, so the 200 ms pause becomes 200000. Without this callback the
    // labels would not wait at all.
    Etiquetas.Esperar = [](int ms) { ::usleep(static_cast<useconds_t>(ms) * 1000); };
    OnShow = [this](ui::Component&) { FormShow(); };
    TeclasDeNavegacao(false, true);
    // Named as the Part names them: keys, clicks and the automation agent reach them so.
    for (auto [c, n] : std::initializer_list<std::pair<ui::Component*, const char*>>{
             {cbModelo, "cbModelo"}, {cbPorta, "cbPorta"}, {Logo, "Logo"}, {BtnLogo, "BtnLogo"}, {Image1, "Image1"}, {Button1, "Button1"}, {Button2, "Button2"}, {Imp, "Imp"}})
        c->SetName(n);
    Criado();
}

// Every showing starts again from PPLA (index 1) and LPT1. TipoEtiqueta has to be set before the
// window is shown, because type 4, the 35 x 60 mm label, draws no logo and hides the logo fields.
void TfrmConfigETQ::FormShow() {
    cbModelo->SetItemIndex(1);
    cbPorta->SetText("LPT1");
    Logo->SetVisible(TipoEtiqueta != 4);
    BtnLogo->SetVisible(TipoEtiqueta != 4);
}

void TfrmConfigETQ::BtnLogoClick() {
    ui::OpenDialog d(this);
    d.SetFilter("BMP Monocromático|*.bmp");
    d.SetFileName(Trim(Logo->Text()));
    if (d.Execute()) Logo->SetText(d.FileName());
}

void TfrmConfigETQ::LogoChange() {
    const std::string arquivo = Trim(Logo->Text());
    // While a path is being typed it mostly names no file yet; the picture shown before then stays
    // as it is.
    if (arquivo.empty() || !std::filesystem::exists(arquivo)) return;
    try {
        Image1->LoadFromFile(arquivo);
    } catch (const std::exception&) {
        Image1->Clear();  // not a picture: nothing to show
    }
}

void TfrmConfigETQ::Button1Click() {
    // The picture is cleared here because LogoChange returns early on an empty path and would
    // leave it on screen.
    Image1->Clear();
    Logo->SetText("");
}

// Must run before each test or print, since Etiquetas keeps its own copy of the settings. With no
// model selected the index is -1 and becomes 0, the first entry. An empty picture gives width 0,
// which Etiqueta5x7 replaces by 180.
void TfrmConfigETQ::Configura() {
    Etiquetas.Modelo = static_cast<devices::labels::TOrviETQModelo>(std::max(0, cbModelo->ItemIndex()));
    Etiquetas.Porta = cbPorta->Text();
    Etiquetas.LarguraLogo = Image1->Empty() ? 0 : Image1->PictureWidth();
}

void TfrmConfigETQ::Button2Click() {
    // 3 and 4 are the indexes of the two clothing entries in the RdgEtq list of TFrmRelEtiqueta;
    // any other type does nothing here.
    if (TipoEtiqueta != 3 && TipoEtiqueta != 4) return;
    Configura();
    try {
        TipoEtiqueta == 3 ? Etiquetas.TesteEtq5x7() : Etiquetas.TesteEtq3x6();
        // A test that passes turns Imp into the print button. One that fails disables it until a
        // later test passes.
        Imp->SetCaption("Imprimir Etiq.");
        Imp->SetEnabled(true);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        Imp->SetCaption("Erro...");
        Imp->SetEnabled(false);
    }
}

void TfrmConfigETQ::ImpClick() {
    if (TipoEtiqueta != 3 && TipoEtiqueta != 4) return;
    Configura();
    // The labels close the port on an error; the window says what happened.
    try {
        // Registros is left untouched, so another click prints the same labels again.
        TipoEtiqueta == 3 ? Etiquetas.ImpEtq5x7(Registros) : Etiquetas.ImpEtq3x6(Registros);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

// ---- report pages of the strip and the sheet

rp::Report RelatorioFaixa(const std::vector<StripPage>& paginas) {
    rp::Report r;
    r.title = "Etiquetas";
    // The grid is that of a text printer: 20 characters and 6 lines to the inch, so a column is
    // 1.27 mm and a line about 4.23 mm. A page of 117 columns by 4 lines measures about 148.6 x
    // 16.9 mm.
    const double coluna = 25.4 / 20, linha = 25.4 / 6;
    r.page.width = 117 * coluna;
    r.page.height = 4 * linha;
    r.page.margins = {};
    for (std::size_t p = 0; p < paginas.size(); ++p) {
        // Each strip page becomes one band as high as the paper. The first band asks for no new
        // page, which would put a blank one in front.
        rp::Band& b = r.addBand(rp::BandKind::MasterData, 4 * linha);
        b.startNewPage = p > 0;
        for (const StripText& t : paginas[p]) {
            // A condensed text (17 an inch) is a little wider per character.
            const double largura = static_cast<double>(t.text.size()) * (t.condensed ? 25.4 / 17 : coluna) + 1;
            rp::TextObject& o = b.addText((t.column - 1) * coluna, (t.line - 1) * linha, largura, linha, t.text);
            // Literal text is printed as it stands; otherwise square brackets in a product name
            // could be taken for an expression like those in RelatorioFolha.
            o.literal = true;
            o.wordWrap = false;
            o.padding = 0;
            o.font.family = "DejaVu Sans Mono";
            o.font.size = t.condensed ? 6.5 : 6;
            o.font.bold = t.bold;
        }
    }
    return r;
}

// Puts two labels into one data row, with the field suffixes 1 and 2 for the left and right sides.
// The report keeps referring to pares, so the caller must keep that data set alive until the
// report has been prepared.
rp::Report RelatorioFolha(platform::db::MemDataSet& pares, const std::vector<LabelRecord>& registros) {
    // Old rows and field definitions go first, so a data set that was already used can be passed
    // in again.
    pares.Close();
    pares.ClearFieldDefs();
    for (const char* lado : {"1", "2"}) {
        pares.AddFieldDef(std::string("NOOME") + lado, platform::db::DataType::String, 100);
        pares.AddFieldDef(std::string("SETOR") + lado, platform::db::DataType::String, 50);
        pares.AddFieldDef(std::string("UNIDADE") + lado, platform::db::DataType::String, 20);
        pares.AddFieldDef(std::string("COD_PRO") + lado, platform::db::DataType::String, 20);
    }
    pares.CreateDataSet();
    // Five records give three rows: 1 and 2, 3 and 4, then 5 alone with its right-hand fields
    // unset.
    for (std::size_t i = 0; i < registros.size(); i += 2) {
        pares.Append();
        for (std::size_t k = 0; k < 2 && i + k < registros.size(); ++k) {
            const LabelRecord& e = registros[i + k];
            const std::string lado = k == 0 ? "1" : "2";
            pares.FieldByName("NOOME" + lado).SetAsString(e.NOOME);
            pares.FieldByName("SETOR" + lado).SetAsString(e.SETOR);
            pares.FieldByName("UNIDADE" + lado).SetAsString(e.UNIDADE);
            // The code is stored as text so that a missing right label reads as empty, which is
            // what beforeObjectPrint tests.
            pares.FieldByName("COD_PRO" + lado).SetAsString(std::to_string(e.COD_PRO));
        }
        pares.Post();
    }
    rp::Report r;
    r.title = "Etiquetas";
    r.page = rp::PageSetup::a4Portrait();
    // Margins of 10 mm leave 190 mm of the A4 width, hence two labels of 95 mm. The height left is
    // 277 mm, room for five bands of 53 mm or ten labels.
    r.page.margins = {10, 10, 10, 10};
    r.bindDataSet("EtiquetasDB", pares);
    rp::Band& b = r.addBand(rp::BandKind::MasterData, 53);
    b.dataSet = "EtiquetasDB";
    for (int k = 0; k < 2; ++k) {
        const double x0 = k * 95.0;
        const std::string lado = k == 0 ? "1" : "2";
        // The right label of a last odd record stays empty.
        auto visivel = [lado](rp::ReportObject& o) { o.name = "Lado" + lado; };
        auto& quadro = b.add<rp::BoxObject>(x0 + 0.7, 0.5, 93, 51);
        visivel(quadro);
        auto rotulo = [&](const char* t, double y) {
            auto& o = b.addText(x0 + 2, y, 40, 5, t);
            o.font.bold = true;
            o.literal = true;
            visivel(o);
        };
        rotulo("Produto", 2);
        rotulo("Setor :", 28);
        rotulo("Unidade Medida", 41);
        // Brackets mark a data field; for the left label this reads [EtiquetasDB.NOOME1].
        auto& nome = b.addText(x0 + 2, 8, 90, 18, "[EtiquetasDB.NOOME" + lado + "]");
        nome.font.size = 14;
        visivel(nome);
        visivel(b.addText(x0 + 2, 34, 38, 5, "[EtiquetasDB.SETOR" + lado + "]"));
        visivel(b.addText(x0 + 2, 46, 38, 5, "[EtiquetasDB.UNIDADE" + lado + "]"));
        auto& barra = b.add<rp::BarcodeObject>(x0 + 41.7, 27.5, 32.5, 23);
        barra.type = rp::BarcodeType::Code128;
        barra.data = "[EtiquetasDB.COD_PRO" + lado + "]";
        barra.showText = true;
        visivel(barra);
    }
    // The callback outlives this function, so it captures a pointer to the caller's data set by
    // value and no reference to a local.
    platform::db::MemDataSet* ds = &pares;
    r.beforeObjectPrint = [ds](rp::ReportObject& o) {
        // All objects of one side share a name, so this single test hides a whole label, frame and
        // captions included. The flag is set both ways, so an object hidden on one row can show
        // again on another.
        if (o.name == "Lado2") o.visible = !ds->FieldByName("COD_PRO2").AsString().empty();
    };
    return r;
}

// ---- TFrmRelEtiqueta

TFrmRelEtiqueta::TFrmRelEtiqueta(ui::Component* owner, platform::db::Database& db, int codEmp, std::string estacao)
    : TForm(owner), db_(db), codEmp_(codEmp), fila_(db, std::move(estacao)) {
    SetName("FrmRelEtiqueta");
    SetCaption("Relatório de Etiqueta");
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(640, 470);
    common::CriaRotulo(this, this, "Código", 10, 8, 80);
    EdtCodPro = new common::TEdit(this);
    EdtCodPro->SetBounds(10, 24, 110, 21);
    EdtCodPro->SetHint("Pressione F2 para Consultar ou F3 para Cadastrar Produto");
    common::CriaRotulo(this, this, "Produto", 126, 8, 80);
    EdtNomePro = new common::TEdit(this);
    EdtNomePro->SetBounds(126, 24, 330, 21);
    EdtNomePro->SetReadOnly(true);
    EdtNomePro->SetTabStop(false);
    common::CriaRotulo(this, this, "Quant.", 462, 8, 60);
    EdtQuant = new common::TEdit(this);
    EdtQuant->SetBounds(462, 24, 60, 21);
    EdtQuant->OnKeyPress = [](ui::Component&, char32_t& c) {
        // Digits, backspace (8) and Enter (13) pass; setting c to 0 swallows any other key.
        if (!((c >= '0' && c <= '9') || c == 8 || c == 13)) c = 0;
    };
    common::CriaRotulo(this, this, "Descrição para impressão", 10, 50, 200);
    EdtDescEtiqueta = new common::TEdit(this);
    EdtDescEtiqueta->SetBounds(10, 66, 512, 21);
    EdtDescEtiqueta->SetCharCase(ui::CharCase::UpperCase);
    // The same 80 characters as the DESCRICAO field of dados_.
    EdtDescEtiqueta->SetMaxLength(80);
    RdgImp = new ui::RadioGroup(this);
    RdgImp->SetCaption("Buscar no Produto");
    RdgImp->SetBounds(10, 92, 250, 54);
    RdgImp->SetColumns(2);
    // The order matters: index 1 makes the product look-up take DESC_CUPOM, any other index
    // NOME_PRO.
    for (const char* i : {"Nome Produto", "Desc.Cupom"}) RdgImp->Items().Add(i);
    RdgEtq = new ui::RadioGroup(this);
    RdgEtq->SetCaption("Modelos");
    RdgEtq->SetBounds(10, 150, 250, 132);
    // BtnImpClick switches on these positions and passes the last two on as TipoEtiqueta. A new
    // entry also needs the count of 5 in FormShow raised, or its saved choice would fall back to
    // 0.
    for (const char* i : {"Mat. - 107 x 37 mm - 1 p/linha", "Mat. - 27 x 15 mm - 5 etq.",
                          "Impressora Normal Etq. ESTOQUE", "Etiquetas Roupas 50mm x 70mm",
                          "Etiquetas Roupas 35mm x 60mm"})
        RdgEtq->Items().Add(i);
    BtnOK = Botao(this, "&OK", 530, 22);
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnExc = Botao(this, "&Excluir", 280, 100);
    BtnExc->OnClick = [this](ui::Component&) { BtnExcClick(); };
    BtnLimpar = Botao(this, "&Limpar", 376, 100);
    BtnLimpar->OnClick = [this](ui::Component&) { BtnLimparClick(); };
    BtnImp = Botao(this, "&Imprimir", 472, 100);
    BtnImp->OnClick = [this](ui::Component&) { BtnImpClick(); };
    BtnSair = Botao(this, "&Sair", 472, 134);
    BtnSair->OnClick = [this](ui::Component&) { Close(); };

    // COD_ETQ has no grid column, yet BtnExcClick needs it to know which queue row to delete.
    // These names must match those that BuscaETQ fills in.
    dados_.AddFieldDef("COD_ETQ", platform::db::DataType::Integer);
    dados_.AddFieldDef("COD_PRO", platform::db::DataType::Integer);
    dados_.AddFieldDef("DESCRICAO", platform::db::DataType::String, 80);
    dados_.AddFieldDef("QUANT_ETQ", platform::db::DataType::Integer);
    for (const char* f : {"VALOR_PRO", "PROMOCAO_PRO", "PRECO_PRAZO_PRO"})
        dados_.AddFieldDef(f, platform::db::DataType::Currency);
    ds_ = new ui::DataSource(this);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->SetBounds(10, 288, 620, 174);
    DBGrid1->AddColumn("COD_PRO", "COD.", 60).alignment = ui::Alignment::RightJustify;
    DBGrid1->AddColumn("DESCRICAO", "DESCRIÇÃO", 250);
    DBGrid1->AddColumn("QUANT_ETQ", "QUANT.", 60).alignment = ui::Alignment::RightJustify;
    for (const auto& [f, t] : {std::pair{"VALOR_PRO", "VALOR"}, std::pair{"PROMOCAO_PRO", "PROMOÇÃO"},
                               std::pair{"PRECO_PRAZO_PRO", "PRAZO"}}) {
        auto& c = DBGrid1->AddColumn(f, t, 75);
        c.displayFormat = ",#0.00";
        c.alignment = ui::Alignment::RightJustify;
    }
    ds_->SetDataSet(&dados_);
    DBGrid1->SetDataSource(ds_);

    // Enter moves to the next control, except on a button or in the grid, where it keeps its own
    // meaning. A key handled here is zeroed so that it goes no further; the others return before
    // that.
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        ui::Control* a = ActiveControl();
        if (key == ui::VK_ESCAPE) Close();
        else if (key == ui::VK_RETURN && !dynamic_cast<ui::Button*>(a) && a != DBGrid1) SelectNext(a);
        else return;
        key = 0;
    };
    // A code under eight digits is the product's, a longer one its bar code;
    // the name comes by "Buscar no Produto" and goes to the description too.
    common::DefinicaoCampoCodigo pro;
    pro.busca = [this](const std::string& cod) -> std::optional<common::CodigoAchado> {
        // 1234567 is sought as a product code and 12345678 as a bar code. The short form goes in
        // as an integer, which seven digits cannot overflow, and the long one stays text.
        const bool porCodigo = cod.size() < 8;
        const auto linha = platform::db::QueryRow(
            db_,
            porCodigo ? "SELECT COD_PRO, NOME_PRO, DESC_CUPOM FROM PRODUTO WHERE COD_PRO = :COD"
                      : "SELECT COD_PRO, NOME_PRO, DESC_CUPOM FROM PRODUTO WHERE CODIGO_BARRA_PRO = :COD",
            {{"COD", porCodigo ? platform::db::Value(platform::sys::StrToInt(cod)) : platform::db::Value(cod)}});
        if (!linha || linha->At(0).IsNull()) return std::nullopt;
        // The answer carries COD_PRO even when a bar code was typed, so what is found is
        // identified by the product's own code.
        return common::CodigoAchado{linha->At(0).AsString(),
                                    (*linha)[RdgImp->ItemIndex() == 1 ? "DESC_CUPOM" : "NOME_PRO"].AsString()};
    };
    pro.mensagem = "Produto não Cadastrado";
    pro.mensagemErro = "Erro ao Buscar o Produto";
    pro.soDigitos = false;
    // BtnOKClick queues this description and not EdtNomePro, so the user can reword the label
    // without changing the product.
    pro.aoAchar = [this](const common::CodigoAchado& a) { EdtDescEtiqueta->SetText(a.nome); };
    // The program's product search answers with the code chosen (0: none).
    pro.abreConsulta = [this] {
        // The registered windows are looked up when the key is pressed, not when the form is
        // built, so a later registration is seen too.
        const JanelasProdutoEtiqueta& j = Janelas();
        if (!j.consulta) return;
        const int cod = j.consulta();
        if (!cod) return;
        EdtCodPro->SetText(std::to_string(cod));
        // A chosen code passes the same check as a typed one, and the focus moves on to the
        // quantity only when it succeeds.
        if (campoPro_->Verifica() && EdtQuant->CanFocus()) EdtQuant->SetFocus();
    };
    pro.abreCadastro = [] {
        if (Janelas().cadastro) Janelas().cadastro();
    };
    campoPro_ = std::make_unique<common::CampoCodigo>(*EdtCodPro, *EdtNomePro, std::move(pro));
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        auto ini = IniLocal();
        // Both choices are saved as list positions, which FormShow reads back.
        ini.WriteString("PosicaoCombobox", "FrmRelEtiqueta.RdgEtq", std::to_string(RdgEtq->ItemIndex()));
        ini.WriteString("PosicaoCombobox", "FrmRelEtiqueta.RdgImp", std::to_string(RdgImp->ItemIndex()));
    };
    // Named as the Part names them: keys, clicks and the automation agent reach them so.
    for (auto [c, n] : std::initializer_list<std::pair<ui::Component*, const char*>>{
             {EdtCodPro, "EdtCodPro"}, {EdtNomePro, "EdtNomePro"}, {EdtQuant, "EdtQuant"}, {EdtDescEtiqueta, "EdtDescEtiqueta"}, {RdgImp, "RdgImp"}, {RdgEtq, "RdgEtq"}, {DBGrid1, "DBGrid1"}, {BtnOK, "BtnOK"}, {BtnExc, "BtnExc"}, {BtnLimpar, "BtnLimpar"}, {BtnImp, "BtnImp"}, {BtnSair, "BtnSair"}})
        c->SetName(n);
    Criado();
}

TFrmRelEtiqueta::~TFrmRelEtiqueta() {
    // dados_ is a member and is destroyed before the TForm base, while ds_ belongs to the form as
    // a component. The source therefore has to let go of the data set first.
    ds_->SetDataSet(nullptr);
    dados_.Close();
}

void TFrmRelEtiqueta::FormShow() {
    auto ini = IniLocal();
    auto indice = [&](const char* chave, int n) {
        // A missing or unreadable entry counts as 0, and so does a position outside the list: a
        // saved 7 among five models selects the first one.
        const int i = platform::sys::StrToIntDef(ini.ReadString("PosicaoCombobox", chave), 0);
        return i >= 0 && i < n ? i : 0;
    };
    RdgEtq->SetItemIndex(indice("FrmRelEtiqueta.RdgEtq", 5));
    RdgImp->SetItemIndex(indice("FrmRelEtiqueta.RdgImp", 2));
    EdtCodPro->SetText("");
    EdtNomePro->SetText("");
    EdtQuant->SetText("1");
    BuscaETQ();
    if (EdtCodPro->CanFocus()) EdtCodPro->SetFocus();
}

// Reads the queue again and refills both copies, so linhas_ for printing and dados_ for the grid
// stay in step. Every method that changes the queue ends up here.
void TFrmRelEtiqueta::BuscaETQ() {
    linhas_ = fila_.Rows();
    dados_.Close();
    // Creating the data set anew after the close empties it, so rows from the last load are not
    // shown twice.
    dados_.CreateDataSet();
    for (const QueueRow& r : linhas_)
        common::AcrescentaLinha(dados_, {{"COD_ETQ", r.COD_ETQ},
                                         {"COD_PRO", r.COD_PRO},
                                         {"DESCRICAO", r.DESCRICAO},
                                         {"QUANT_ETQ", r.QUANT_ETQ},
                                         {"VALOR_PRO", r.VALOR_PRO},
                                         {"PROMOCAO_PRO", r.PROMOCAO_PRO},
                                         {"PRECO_PRAZO_PRO", r.PRECO_PRAZO_PRO}});
    // Appending leaves the cursor on the last row; going back to the first also makes that the row
    // BtnExcClick takes if the user selects no other.
    dados_.First();
    const bool tem = !linhas_.empty();
    // An empty queue leaves nothing to print, delete or clear.
    BtnImp->SetEnabled(tem);
    BtnExc->SetEnabled(tem);
    BtnLimpar->SetEnabled(tem);
}

bool TFrmRelEtiqueta::EdtCodProExit() { return campoPro_->Verifica(); }

void TFrmRelEtiqueta::BtnOKClick() {
    if (Trim(EdtCodPro->Text()).empty()) {
        ui::ShowMessage("Digite o Código do Produto");
        EdtCodPro->SetFocus();
        return;
    }
    if (Trim(EdtQuant->Text()).empty()) {
        ui::ShowMessage("Digite a Quantidade");
        EdtQuant->SetFocus();
        return;
    }
    if (Trim(EdtDescEtiqueta->Text()).empty()) {
        ui::ShowMessage("Digite a Descrição do Produto");
        EdtDescEtiqueta->SetFocus();
        return;
    }
    try {
        // The conversions sit inside the try, so a number that cannot be read is reported like a
        // failed write instead of escaping the click handler.
        fila_.Add(platform::sys::StrToInt(Trim(EdtCodPro->Text())), platform::sys::StrToInt(Trim(EdtQuant->Text())),
                  Trim(EdtDescEtiqueta->Text()));
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Gravar");
    }
    // Reloaded after a failure as well, so the grid shows what the queue really holds.
    BuscaETQ();
    EdtCodPro->SetText("");
    EdtNomePro->SetText("");
    EdtDescEtiqueta->SetText("");
    EdtQuant->SetText("1");
    if (EdtCodPro->CanFocus()) EdtCodPro->SetFocus();
}

void TFrmRelEtiqueta::BtnExcClick() {
    if (!dados_.Active() || dados_.IsEmpty()) return;
    if (!Pergunta("Confirma a Exclusão do Item?")) return;
    try {
        // Deletes by the key of the queue row under the grid's cursor, not by the product code.
        fila_.Delete(dados_.FieldByName("COD_ETQ").AsInteger());
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Excluir a Etiqueta");
    }
    BuscaETQ();
}

void TFrmRelEtiqueta::BtnLimparClick() {
    if (!Pergunta("Confirma a Exclusão?")) return;
    try {
        fila_.Clear();
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao excluir as etiquetas");
    }
    BuscaETQ();
}

// Prints the rows of the last BuscaETQ without reading the queue again, and leaves them queued
// afterwards, so the same labels can be printed once more.
void TFrmRelEtiqueta::BtnImpClick() {
    if (!Pergunta("Confirma a Impressão?")) return;
    auto saida = [this](const rp::PreparedReport& p, bool visualizar) {
        // When Saida is set it takes over both preview and printing; otherwise the flag chooses
        // between the preview window and the printer.
        if (Saida) Saida(p, visualizar);
        else if (visualizar) {
            rp::PreviewOptions o;
            o.caption = "Etiquetas";
            rp::showPreview(p, o);
        } else {
            rp::PrintOptions o;
            o.documentName = "Etiquetas";
            rp::print(p, o);
        }
    };
    try {
        switch (RdgEtq->ItemIndex()) {
        case 0: {
            common::TMatrixPrinter impressora;
            // This model skips the report engine: it writes to the printer path held in the local
            // ini file.
            PrintMatrix107x37(impressora, IniLocal().ReadString("ConfiguracaoLocal", "CaminhoImpressora"), linhas_);
            break;
        }
        case 1: {
            platform::db::Transaction tr(db_);
            tr.StartTransaction();
            platform::db::Query q(db_, tr);
            // The LEFT JOIN keeps a company that has no PARAMETROS row: its name still comes back,
            // with a null model that becomes 0 below.
            q.SetSQL("SELECT E.NOME_EMP_ETIQUETA, P.MODELO_ETIQUETA_MATRICIAL FROM EMPRESA E "
                     "LEFT JOIN PARAMETROS P ON P.COD_EMP = E.COD_EMP WHERE E.COD_EMP = :COD");
            q.ParamByName("COD").SetAsInteger(codEmp_);
            q.Open();
            // Both values are copied out before the query closes. An unknown company gives an
            // empty name and model 0.
            const std::string empresa = q.Eof() ? "" : q.Fields(0).AsString();
            const int modelo = q.Eof() || q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
            q.Close();
            tr.Commit();
            rp::Report r = RelatorioFaixa(Strip27x15(linhas_, empresa, modelo));
            saida(rp::prepare(r), false);
            break;
        }
        case 2: {
            // Declared before the report, so it is destroyed after it and still holds the rows
            // while prepare reads them.
            platform::db::MemDataSet pares;
            rp::Report r = RelatorioFolha(pares, LabelTable(linhas_, false));
            saida(rp::prepare(r), true);
            break;
        }
        default: {
            TfrmConfigETQ f(this);
            // Type and records are set before ShowModal, because the window's FormShow already
            // reads TipoEtiqueta. The window is local and goes away with its records when it is
            // closed.
            f.TipoEtiqueta = RdgEtq->ItemIndex();
            f.Registros = LabelTable(linhas_, true);
            f.ShowModal();
        }
        }
    } catch (const std::exception& e) {
        // Errors from all four branches end as a message, and the queue window stays open for
        // another try.
        ui::ShowMessage(e.what());
    }
}

}  // namespace backoffice::products::labels

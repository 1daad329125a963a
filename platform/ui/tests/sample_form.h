/*
 * Builds one form holding many kinds of control and wires handlers that write what happens into a
 * shared log. Members are created in declaration order, the constructor then sets their properties
 * and handlers, and DoCreate comes last. Keys pass through the form's handlers before the focused
 * control's, and a zeroed key goes no further. Closing runs the query, which reads a flag the
 * tests can flip, and then the close handler.
 */
#pragma once
// A form with every control kind, built the way the suite's forms are.

#include <platform/ui/dbctrls.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/form.h>
#include <platform/ui/grids.h>
#include <platform/ui/menus.h>
#include <platform/ui/stdctrls.h>

#include <string>
#include <vector>

namespace platform::ui::testing {

class SampleForm : public Form {
public:
    // Handlers append in the order they run, so tests can compare the whole sequence; a new entry
    // in any handler changes the lists they expect.
    std::vector<std::string> log;

    // Declaration order matters twice from here on: items built from another member (a menu item,
    // a tool button, a tab sheet) need it created first, and visiting the form's components
    // follows creation order.
    MainMenu* Menu = new MainMenu(this);
    MenuItem* MnuCadastros = new MenuItem(Menu->Items());
    MenuItem* MnuClientes = new MenuItem(*MnuCadastros);
    PopupMenu* Popup = new PopupMenu(this);
    ToolBar* ToolBar1 = new ToolBar(this);
    ToolButton* BtnNovo = new ToolButton(*ToolBar1);
    StatusBar* SB = new StatusBar(this);
    Label* LblNome = new Label(this);
    Edit* EdtNome = new Edit(this);
    MaskEdit* EdtCPF = new MaskEdit(this);
    CurrencyEdit* EdtValor = new CurrencyEdit(this);
    DateTimePicker* DtpData = new DateTimePicker(this);
    ComboBox* CmbTipo = new ComboBox(this);
    CheckBox* ChkAtivo = new CheckBox(this);
    RadioGroup* Rdg = new RadioGroup(this);
    RadioButton* RbSim = new RadioButton(this);
    Memo* MemObs = new Memo(this);
    ListBox* LstItens = new ListBox(this);
    PageControl* Pages = new PageControl(this);
    TabSheet* TabGeral = new TabSheet(*Pages);
    TabSheet* TabOutros = new TabSheet(*Pages);
    GroupBox* Grp = new GroupBox(this);
    Panel* PnlBotoes = new Panel(this);
    Button* BtnOK = new Button(this);
    BitBtn* BtnCancelar = new BitBtn(this);
    SpeedButton* SbtBusca = new SpeedButton(this);
    Image* Img = new Image(this);
    ProgressBar* Prg = new ProgressBar(this);
    Timer* Tmr = new Timer(this);
    StringGrid* Grid = new StringGrid(this);
    DBGrid* DBGrid1 = new DBGrid(this);
    OpenDialog* Abrir = new OpenDialog(this);

    // Read at each close attempt; false makes the query refuse and leaves the form open.
    bool allowClose = true;

    SampleForm() {
        SetName("FrmAmostra");
        SetCaption("Cadastro de Clientes — Ação");
        SetClientSize(760, 540);
        SetPosition(Position::ScreenCenter);
        // Without key preview the form's key handlers below would not see keys meant for the
        // focused control.
        SetKeyPreview(true);
        SetMenu(Menu);
        MnuCadastros->SetCaption("&Cadastros");
        MnuClientes->SetCaption("Clientes");
        MnuClientes->SetShortCut(ShortCut(VK_F3, ssCtrl));
        MnuClientes->OnClick = [this](Component&) { log.push_back("menu"); };
        BtnNovo->SetCaption("Novo");
        BtnNovo->SetHint("Incluir Registro (F5)");
        SB->AddPanel(200, "Usuário: João");
        SB->AddPanel(100, "Empresa Ação Ltda");

        LblNome->SetCaption("Nome / Razão Social:");
        LblNome->SetBounds(8, 70, 140, 16);
        // Names are given to just three controls, and a test expects exactly these, in this order.
        // Derived forms name further controls when they need to find them.
        EdtNome->SetName("EdtNome");
        EdtNome->SetBounds(150, 68, 250, 21);
        EdtNome->SetCharCase(CharCase::UpperCase);
        EdtNome->SetMaxLength(40);
        EdtCPF->SetName("EdtCPF");
        EdtCPF->SetBounds(150, 94, 120, 21);
        EdtCPF->SetEditMask(kMaskCPF);
        EdtValor->SetName("EdtValor");
        EdtValor->SetBounds(280, 94, 120, 21);
        DtpData->SetBounds(410, 94, 110, 21);
        CmbTipo->SetBounds(150, 120, 150, 21);
        CmbTipo->SetStyle(ComboStyle::DropDownList);
        CmbTipo->Items().Assign({"Física", "Jurídica"});
        ChkAtivo->SetCaption("Ativo");
        ChkAtivo->SetBounds(310, 122, 80, 17);
        Rdg->SetCaption("Ordem de Impressão");
        Rdg->Items().Assign({"Código", "Nome"});
        Rdg->SetColumns(2);
        Rdg->SetBounds(8, 150, 250, 50);
        RbSim->SetCaption("Sim");
        RbSim->SetBounds(270, 160, 60, 17);
        MemObs->SetBounds(8, 210, 250, 60);
        MemObs->Lines().Add("Observações");
        LstItens->SetBounds(270, 210, 130, 60);
        LstItens->Items().Assign({"Maçã", "Pão"});
        Pages->SetBounds(410, 120, 340, 150);
        TabGeral->SetCaption("Geral");
        TabOutros->SetCaption("Outros");
        Grp->SetCaption("Endereço");
        // Moved into the tab sheet, so the bounds that follow are relative to the sheet and not to
        // the form.
        Grp->SetParent(TabGeral);
        Grp->SetBounds(4, 4, 320, 100);
        Grid->SetBounds(8, 280, 360, 100);
        Grid->SetColCount(2);
        // The arguments are column, then row: row 0 holds the titles and row 1 the single line of
        // data.
        Grid->SetCells(0, 0, "Descrição");
        Grid->SetCells(1, 0, "Preço");
        Grid->SetCells(0, 1, "Café");
        Grid->SetCells(1, 1, "3,50");
        DBGrid1->SetBounds(380, 280, 370, 100);
        Img->SetBounds(8, 390, 60, 60);
        Prg->SetBounds(80, 400, 200, 17);
        Prg->SetPosition(40);
        SbtBusca->SetCaption("...");
        SbtBusca->SetBounds(402, 68, 23, 22);
        // Aligned to the bottom edge, so only the height is set; the buttons placed in it use the
        // panel's coordinates.
        PnlBotoes->SetAlign(Align::Bottom);
        PnlBotoes->SetHeight(41);
        BtnOK->SetParent(PnlBotoes);
        BtnOK->SetCaption("&Confirmar");
        BtnOK->SetBounds(8, 8, 90, 25);
        // A click on this button ends ShowModal with mrOk without a click handler.
        BtnOK->SetModalResult(mrOk);
        BtnCancelar->SetParent(PnlBotoes);
        // The kind supplies the cancel result; no modal result is set on this button here.
        BtnCancelar->SetKind(BitBtnKind::Cancel);
        BtnCancelar->SetBounds(104, 8, 90, 25);
        // Kept off so that a tick cannot add an entry to the log unless a test turns it on.
        Tmr->SetEnabled(false);
        Tmr->SetInterval(1000);
        Tmr->OnTimer = [this](Component&) { log.push_back("timer"); };

        EdtNome->OnEnter = [this](Component&) { log.push_back("enter EdtNome"); };
        EdtNome->OnExit = [this](Component&) { log.push_back("exit EdtNome"); };
        EdtCPF->OnEnter = [this](Component&) { log.push_back("enter EdtCPF"); };
        // Keys order: the form previews, then the control.
        OnKeyDown = [this](Component&, Word& key, ShiftState) {
            // Zeroing the key keeps it from the control. Esc is zeroed before Close, so the key is
            // already spent when the close handlers run.
            if (key == VK_F5) { log.push_back("F5"); key = 0; }
            if (key == VK_ESCAPE) { log.push_back("Esc"); key = 0; Close(); }
        };
        EdtNome->OnKeyDown = [this](Component&, Word& key, ShiftState) {
            if (key == VK_F2) log.push_back("F2 EdtNome");
        };
        OnKeyPress = [this](Component&, char32_t& key) {
            // 13 is the carriage return sent by Enter. It is swallowed first, so the control being
            // left does not receive it too.
            if (key == 13) {
                key = 0;
                SelectNext(ActiveControl());
            }
        };
        OnCloseQuery = [this](Component&, bool& can) {
            // Logged before the answer is given, so refused attempts appear in the log as well.
            log.push_back("closequery");
            can = allowClose;
        };
        OnClose = [this](Component&, CloseAction&) { log.push_back("close"); };
        // Called last so that creation sees every property and handler set above. A derived
        // class's constructor body runs after this call.
        DoCreate();
    }
};

}  // namespace platform::ui::testing

/*
 * Asks for the range of a fiscal-memory report and passes it to the printer found through
 * MenuFiscal(). Two of the windows switch between dates and counters and are assembled by the
 * templates Topo and Rodape, with Modo showing one group and hiding the other; the other two take
 * a single kind of range and share BotoesDoIntervalo. The templates work on member names, so a
 * window using them must declare members with exactly those names. Counter text passes through
 * Inteiro before it reaches the printer.
 */
#include "pos/forms/leituras_mf.h"
#include "pos/forms/controles.h"
#include "pos/forms/escala.h"

#include <common/control_builder.h>

#include "pos/forms/menu_fiscal.h"
#include "pos/forms/modulos.h"

#include <common/dialog.h>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace pos {

using namespace controles;
using common::SoDigitos;

namespace {

ui::Label* Rotulo(ui::Component* owner, ui::Control* pai, const char* caption, int x, int y, int w = 120) {
    auto* l = new ui::Label(owner);
    l->SetParent(pai);
    l->SetCaption(caption);
    l->SetBounds(x, y, w, 18);
    return l;
}

// Read again on each call, so a printer set or removed after a window was created is noticed. It
// can be null, and callers test it before use.
TFiscalECF* Ecf() { return MenuFiscal().ecf; }
// The null test comes first because SemImpressora is called on the object itself.
bool ComImpressora() { return Ecf() && !Ecf()->SemImpressora(); }

void Mostra(const std::string& texto) { common::MensagemDialogo(texto, "MVPDV - Aviso", "INFO"); }

// A whole number typed in a counter field.
bool Inteiro(const std::string& texto, int& valor) {
    const std::string t = util::Trim(texto);
    // Nine digits at most keeps the value within a 32-bit int, the largest being 999999999, so
    // stoi cannot overflow. Signs, points and inner spaces are refused: " 0012 " gives 12, while
    // "-5" and "1 2" give false and leave valor as it was.
    if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return false;
    valor = std::stoi(t);
    return true;
}

// The reading forms' mode, kept while the program runs (dates first).
bool& ModoCRZ() {
    // Handed out by reference, so the radio handlers of TFrmLMF assign to it directly. It outlives
    // the window, which is how the next one opens in the same mode. TFrmEspelhoMFD does not use
    // it.
    static bool crz = false;
    return crz;
}

// The pointers are taken by reference because this fills the window's own members; they hold
// nothing usable before the call.
void Periodo(ui::Form* f, ui::GroupBox*& gb, ui::DateTimePicker*& ini, ui::DateTimePicker*& fin) {
    gb = Novo<ui::GroupBox>(f, f, "GBData");
    gb->SetBounds(12, 64, 336, 64);
    ini = Novo<ui::DateTimePicker>(f, gb, "EdtDataIni");
    ini->SetBounds(12, 26, 130, 24);
    Rotulo(f, gb, "A", 154, 30, 16);
    fin = Novo<ui::DateTimePicker>(f, gb, "EdtDataFin");
    fin->SetBounds(180, 26, 130, 24);
}

void Contadores(ui::Form* f, ui::GroupBox*& gb, common::TEdit*& ini, common::TEdit*& fin, const char* nomeIni,
                const char* nomeFin, const char* rotuloIni, const char* rotuloFin) {
    // Occupies the same rectangle as the group made by Periodo, so only one of the two may be
    // visible at a time; Modo sees to that.
    gb = Novo<ui::GroupBox>(f, f, "GBCRZ");
    gb->SetBounds(12, 64, 336, 64);
    Rotulo(f, gb, rotuloIni, 12, 8);
    ini = Novo<common::TEdit>(f, gb, nomeIni);
    ini->SetBounds(12, 28, 130, 24);
    Rotulo(f, gb, rotuloFin, 180, 8);
    fin = Novo<common::TEdit>(f, gb, nomeFin);
    fin->SetBounds(180, 28, 130, 24);
    // Filters what is typed, but an empty or overlong field is still possible, which is why the
    // values are checked again by Inteiro on use.
    SoDigitos(*ini);
    SoDigitos(*fin);
}

// The reading windows' top: the period of dates or the counter interval
// chosen by two radios, the title, and both groups.
template <class F>
void Topo(F* f, const char* radioContadores, common::TEdit*& ini, common::TEdit*& fin, const char* nomeIni,
          const char* nomeFin, const char* rotuloIni, const char* rotuloFin) {
    // Creates the radios without handlers. Rodape attaches them later, so Topo has to run first or
    // Rodape would work through unset pointers.
    f->RdgPeriodo = Novo<ui::RadioButton>(f, f, "RdgPeriodo");
    f->RdgPeriodo->SetCaption("&Período de data");
    f->RdgPeriodo->SetBounds(12, 8, 150, 20);
    f->RdgCRZ = Novo<ui::RadioButton>(f, f, "RdgCRZ");
    f->RdgCRZ->SetCaption(radioContadores);
    f->RdgCRZ->SetBounds(180, 8, 150, 20);
    f->LabelTitulo = Rotulo(f, f, "", 12, 38, 336);
    Periodo(f, f->GBData, f->EdtDataIni, f->EdtDataFin);
    Contadores(f, f->GBCRZ, ini, fin, nomeIni, nomeFin, rotuloIni, rotuloFin);
}

// Their foot: the status bar, the radios switching the mode and ESC.
template <class F> void Rodape(F* f) {
    f->StatusBar1 = Novo<ui::StatusBar>(f, f, "StatusBar1");
    f->StatusBar1->AddPanel(100, "ESC p/sair");
    f->StatusBar1->AddPanel(260, "");
    f->RdgPeriodo->OnClick = [f](ui::Component&) {
        // Acts only for the radio that is checked at that moment, so a click event from the one
        // losing its mark does not switch the mode back.
        if (f->RdgPeriodo->Checked()) f->RdgPeriodoClick();
    };
    f->RdgCRZ->OnClick = [f](ui::Component&) {
        if (f->RdgCRZ->Checked()) f->RdgCRZClick();
    };
    EscFecha(*f);
}

// One mode shown: the dates (today) or the counters (empty), under its
// title, the focus on its first field.
template <class F> void Modo(F* f, bool contadores, const char* titulo, common::TEdit* ini, common::TEdit* fin) {
    // Both groups are set on each call, so the result does not depend on which one was showing
    // before.
    f->GBData->SetVisible(!contadores);
    f->GBCRZ->SetVisible(contadores);
    f->LabelTitulo->SetCaption(titulo);
    if (contadores) {
        // Whatever was typed is dropped on a switch: going to the dates and back leaves the
        // counters empty, and the dates return to today.
        ini->SetText("");
        fin->SetText("");
        common::FocaSePode(ini);
    } else {
        f->EdtDataIni->SetDate(sys::Date());
        f->EdtDataFin->SetDate(sys::Date());
        common::FocaSePode(f->EdtDataIni);
    }
}

// The buttons of a range window (by reductions or by dates) and its bar.
template <class F> void BotoesDoIntervalo(F* f) {
    // Calls the window's BtnOkClick for OK, so a window using this must provide that method and
    // keep its range checks there.
    f->BtnOk = Botao(f, "BtnOk", "&OK", 12, 70);
    f->BtnCancelar = Botao(f, "BtnCancelar", "&Sair", 134, 70);
    f->BtnMenuFiscal = Botao(f, "BtnMenuFiscal", "&Menu Fiscal", 256, 70);
    f->StatusBar1 = Novo<ui::StatusBar>(f, f, "StatusBar1");
    f->StatusBar1->SetSimpleText("ESC p/sair");
    f->BtnOk->OnClick = [f](ui::Component&) { f->BtnOkClick(); };
    f->BtnCancelar->OnClick = [f](ui::Component&) { f->Close(); };
    f->BtnMenuFiscal->OnClick = [](ui::Component&) { MostraModal<TFrmMenuFiscal>(); };
    EscFecha(*f);
}

}  // namespace

// ---- TFrmLMF ----

TFrmLMF::TFrmLMF(ui::Component* owner) : TForm(owner) {
    SetName("FrmLMF");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(360, 210);
    // The counter edits go in by reference and are filled here; the later lines and the handlers
    // rely on them.
    Topo(this, "Intervalo CR&Z", EdtCRZInicial, EdtCRZFinal, "EdtCRZInicial", "EdtCRZFinal", "CRZ Inicial",
         "CRZ Final");
    BtnImprimir = Botao(this, "BtnImprimir", "&Imprimir", 12, 140, 160);
    BtnGravarEspelho = Botao(this, "BtnGravarEspelho", "&Gravar Espelho", 188, 140, 160);
    Rodape(this);
    BtnImprimir->OnClick = [this](ui::Component&) { BtnImprimirClick(); };
    BtnGravarEspelho->OnClick = [this](ui::Component&) { BtnGravarEspelhoClick(); };
    if (ModoCRZ()) RdgCRZ->SetChecked(true);
    else RdgPeriodo->SetChecked(true);
    // Asks for the focus again when the window appears, since the request made while it was being
    // constructed came before it was on screen.
    OnShow = [this](ui::Component&) {
        if (ModoCRZ()) common::FocaSePode(EdtCRZInicial);
        else common::FocaSePode(EdtDataIni);
    };
    Criado();
    // Comes after the controls have their bounds, so that there is a complete layout to scale.
    ScaleForm(*this, false);
}

void TFrmLMF::RdgPeriodoClick() {
    // The flag is stored along with the display because the print and mirror buttons read
    // ModoCRZ(), not the radios.
    ModoCRZ() = false;
    Modo(this, false, "Período de Data", EdtCRZInicial, EdtCRZFinal);
}

void TFrmLMF::RdgCRZClick() {
    ModoCRZ() = true;
    Modo(this, true, "Intervalo de CRZ", EdtCRZInicial, EdtCRZFinal);
}

// Reads and checks the counter interval for both buttons; on false the user has already been told
// and the focus is back on the first field. The outputs count only when it returns true, as the
// first may have been written before the second was refused. Equal ends are accepted: 12 to 12
// asks for one reduction, 12 to 11 is refused.
bool TFrmLMF::Reducoes(int& inicial, int& final) {
    if (!Inteiro(EdtCRZInicial->Text(), inicial) || !Inteiro(EdtCRZFinal->Text(), final)) {
        Mostra("Verifique as Reduções digitadas");
        EdtCRZInicial->SetFocus();
        return false;
    }
    if (final < inicial) {
        Mostra("A Redução Final esta menor que Redução Inicial");
        EdtCRZInicial->SetFocus();
        return false;
    }
    return true;
}

void TFrmLMF::BtnImprimirClick() {
    if (!ComImpressora()) return;
    // The opener sets Tag before showing the window: 0 asks for the complete reading, any other
    // value for the simplified one.
    const bool completa = Tag() == 0;
    if (!ModoCRZ()) {
        Ecf()->LeituraMemoriaFiscalDataECF(completa, EdtDataIni->Date(), EdtDataFin->Date());
        return;
    }
    int i = 0, f = 0;
    if (Reducoes(i, f)) Ecf()->LeituraMemoriaFiscalReducaoECF(i, f, completa);
}

void TFrmLMF::BtnGravarEspelhoClick() {
    StatusBar1->SetPanelText(1, "Aguarde...");
    if (!Ecf()) return;
    const bool completa = Tag() == 0;
    if (!ModoCRZ()) {
        Ecf()->EspelhoMemoriaFiscalDataECF(completa, EdtDataIni->Date(), EdtDataFin->Date());
    } else {
        int i = 0, f = 0;
        if (!Reducoes(i, f)) return;
        Ecf()->EspelhoMemoriaFiscalReducaoECF(i, f, completa);
    }
    StatusBar1->SetPanelText(1, "");
}

// ---- TFrmEspelhoMFD ----

TFrmEspelhoMFD::TFrmEspelhoMFD(ui::Component* owner) : TForm(owner) {
    SetName("FrmEspelhoMFD");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(360, 210);
    // The shared layout keeps its CRZ names for the radio and the group, although here they hold a
    // COO interval. Only the edits and the captions differ.
    Topo(this, "Intervalo COO", EdtCOOInicial, EdtCOOFinal, "EdtCOOInicial", "EdtCOOFinal", "COO Inicial", "COO Final");
    BtnGravarEspelho = Botao(this, "BtnGravarEspelho", "&Gravar Arquivo", 12, 140, 160);
    BtnSair = Botao(this, "BtnSair", "&Sair", 188, 140, 160);
    Rodape(this);
    BtnGravarEspelho->OnClick = [this](ui::Component&) { BtnGravarEspelhoClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    // Each opening starts on the dates.
    OnShow = [this](ui::Component&) {
        RdgPeriodo->SetChecked(true);
        // Called explicitly so that the dates go back to today and the counters are hidden even
        // when the radio was already checked and marking it changes nothing.
        RdgPeriodoClick();
    };
    RdgPeriodo->SetChecked(true);
    RdgPeriodoClick();
    Criado();
    ScaleForm(*this, false);
}

void TFrmEspelhoMFD::RdgPeriodoClick() { Modo(this, false, "Período de Data", EdtCOOInicial, EdtCOOFinal); }

void TFrmEspelhoMFD::RdgCRZClick() { Modo(this, true, "Intervalo de COO", EdtCOOInicial, EdtCOOFinal); }

void TFrmEspelhoMFD::BtnGravarEspelhoClick() {
    if (!ComImpressora()) return;
    StatusBar1->SetPanelText(1, "Aguarde...");
    // Bad counters and failures of the printer calls both arrive as exceptions, so one handler
    // clears the waiting text and reports either under the same title.
    try {
        if (MenuFiscal().dm && MenuFiscal().dm->sessao.EcfMFD) GravaArquivoMFD();
        else Mostra(kMsgFuncaoNaoSuportada);
    } catch (const std::exception& e) {
        StatusBar1->SetPanelText(1, "");
        common::MensagemDialogo(e.what(), "Arquivo MFD", "ERRO");
        return;
    }
    StatusBar1->SetPanelText(1, "");
    Mostra("Processo Concluído");
}

std::string TFrmEspelhoMFD::GravaArquivoMFD() {
    // Needs a printer: the pointer is dereferenced without a test, and BtnGravarEspelhoClick has
    // made that test before calling. Any other caller must do the same.
    TFiscalECF& ecf = *Ecf();
    // The folder is joined as it comes, so it must end in a separator. The name is fixed, so each
    // run uses the same path.
    const std::string arquivo = ecf.PastaPAF() + "MFD_DATA.txt";
    // The radio itself decides here, and the argument types pick the overload: two dates or two
    // whole numbers.
    if (RdgPeriodo->Checked()) {
        ecf.ECF().PafMF_MFD_Cotepe1704(EdtDataIni->Date(), EdtDataFin->Date(), arquivo);
    } else {
        int i = 0, f = 0;
        if (!Inteiro(EdtCOOInicial->Text(), i) || !Inteiro(EdtCOOFinal->Text(), f))
            throw std::invalid_argument("Verifique os COO digitados");
        ecf.ECF().PafMF_MFD_Cotepe1704(i, f, arquivo);
    }
    Mostra("Arquivo gravado em : \r" + arquivo);
    // Comes after the write because it works on the finished file at that path.
    ecf.AssinaturaDigital(arquivo);
    return arquivo;
}

// ---- TFrmLMFRed / TFrmLMFData ----

TFrmLMFRed::TFrmLMFRed(ui::Component* owner) : TForm(owner) {
    SetName("FrmLMFRed");
    SetCaption("Leitura de MF por Redução");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(380, 140);
    Rotulo(this, this, "Red.Inicial", 12, 10);
    EdtRedIni = Novo<common::TEdit>(this, this, "EdtRedIni");
    EdtRedIni->SetBounds(12, 30, 120, 24);
    Rotulo(this, this, "Red.Final", 150, 10);
    EdtRedFin = Novo<common::TEdit>(this, this, "EdtRedFin");
    EdtRedFin->SetBounds(150, 30, 120, 24);
    BotoesDoIntervalo(this);
    // Each opening starts with empty fields. These edits have no digit filter, so letters can be
    // typed and are caught only by BtnOkClick.
    OnShow = [this](ui::Component&) {
        EdtRedIni->SetText("");
        EdtRedFin->SetText("");
        common::FocaSePode(EdtRedIni);
    };
    Criado();
    ScaleForm(*this, false);
}

void TFrmLMFRed::BtnOkClick() {
    // Emptiness is tested first to give its own message; Inteiro would refuse an empty field too,
    // but with the wording for a mistyped number.
    if (util::Trim(EdtRedIni->Text()).empty() || util::Trim(EdtRedFin->Text()).empty()) {
        Mostra("Digite a Redução Inicial e a Final");
        EdtRedIni->SetFocus();
        return;
    }
    int i = 0, f = 0;
    if (!Inteiro(EdtRedIni->Text(), i) || !Inteiro(EdtRedFin->Text(), f)) {
        Mostra("Verifique as Reduções digitadas");
        EdtRedIni->SetFocus();
        return;
    }
    if (f < i) {
        Mostra("A redução final não pode ser menor que a inicial");
        return;
    }
    // The true asks for the complete reading; this window has no simplified form. Without a
    // printer object the click ends silently.
    if (Ecf()) Ecf()->LeituraMemoriaFiscalReducaoECF(i, f, true);
}

TFrmLMFData::TFrmLMFData(ui::Component* owner) : TForm(owner) {
    SetName("FrmLMFData");
    SetCaption("Leitura MF por Data");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(380, 140);
    Rotulo(this, this, "Data Inicial", 12, 10);
    EdtDataIni = Novo<ui::DateTimePicker>(this, this, "EdtDataIni");
    EdtDataIni->SetBounds(12, 30, 130, 24);
    Rotulo(this, this, "Data Final", 150, 10);
    EdtDataFin = Novo<ui::DateTimePicker>(this, this, "EdtDataFin");
    EdtDataFin->SetBounds(150, 30, 130, 24);
    EdtDataIni->SetDate(sys::Date());
    EdtDataFin->SetDate(sys::Date());
    BotoesDoIntervalo(this);
    // Puts both dates back to today on each opening, so a window kept and shown again does not
    // offer the previous range.
    OnShow = [this](ui::Component&) {
        EdtDataIni->SetDate(sys::Date());
        EdtDataFin->SetDate(sys::Date());
        common::FocaSePode(EdtDataIni);
    };
    Criado();
    ScaleForm(*this, false);
}

void TFrmLMFData::BtnOkClick() {
    // Equal dates pass and ask for a reading of that single day; only an end before the start is
    // refused.
    if (EdtDataIni->Date() > EdtDataFin->Date()) {
        Mostra("A data final não pode ser menor que a data inicial");
        common::FocaSePode(EdtDataIni);
        return;
    }
    if (Ecf()) Ecf()->LeituraMemoriaFiscalDataECF(true, EdtDataIni->Date(), EdtDataFin->Date());
}

}  // namespace pos

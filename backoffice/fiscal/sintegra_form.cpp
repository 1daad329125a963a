/*
 * Builds the form in code, turns the state of its controls into an OpcoesSintegra and starts
 * GeraArquivoSintegra with it. BtnOK2Click settles the period, the inventory and the file name on
 * the window thread, so the run begins with complete options and the worker reads no control. In
 * the normal mode the worker reaches the form only through closures posted to the window thread;
 * with programaNFe_ the run happens inside the click itself. Those closures can outlive the form,
 * so what they need is held in shared objects: vivo_ and gerando_ as flags, progresso_ as the slot
 * for the newest text.
 */
#include "backoffice/fiscal/sintegra_form.h"

#include <backoffice/base/cliques.h>
#include "backoffice/fiscal/sintegra.h"

#include <common/control_builder.h>
#include <common/thread_list.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/ui/thread.h>

#include <mutex>

namespace backoffice::fiscal {

using common::Cria;
using common::CriaRotulo;
namespace ps = platform::sys;

// The latest progress text: the worker may write faster than the window paints.
struct TFrmSintegra::Progresso {
    // Guards the two fields below, which the worker and the window thread both use.
    std::mutex m;
    std::string texto;
    // True while a closure that will paint texto is queued. The worker then only replaces texto,
    // so at most one paint waits however many texts arrive.
    bool pendente = false;
};

namespace {
// Runs f on the window thread while the window still exists.
void NaJanela(const std::shared_ptr<bool>& vivo, std::function<void()> f) {
    // The flag is captured by value and so outlives the form. It is read on the window thread, so
    // as long as the form is also destroyed there, nothing can come between the test and f().
    ui::RunOnWindowThread([vivo, f = std::move(f)] {
        if (*vivo) f();
    });
}
}  // namespace

// The boxes are ticked here once and keep the user's choice if the form is shown again, while
// dates and combos are left to FormShow, which resets them at each showing.
TFrmSintegra::TFrmSintegra(ui::Component* owner, platform::db::Database& db, int codEmp, std::string pasta,
                           bool programaNFe)
    : TForm(owner),
      db_(db),
      codEmp_(codEmp),
      pasta_(std::move(pasta)),
      programaNFe_(programaNFe),
      vivo_(std::make_shared<bool>(true)),
      gerando_(std::make_shared<bool>(false)),
      progresso_(std::make_shared<Progresso>()) {
    SetName("FrmSintegra");
    SetCaption("Gera Arquivo Sintegra");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(560, 520);
    common::CriaPeriodo(this, this, "GroupBox1", "Período", 8, 8, Edtdataini, Edtdatafin);
    Edtdataini->SetName("Edtdataini");
    Edtdatafin->SetName("Edtdatafin");
    auto* gn = Cria<ui::GroupBox>(this, this, "GroupBox2", 8, 64, 544, 50);
    gn->SetCaption("Identificação da Natureza das Operações Informadas");
    ComboNatureza = Cria<ui::ComboBox>(this, gn, "ComboNatureza", 8, 20, 528);
    ComboNatureza->SetStyle(ui::ComboStyle::DropDownList);
    // BtnOK2Click takes the nature code from the second character of the chosen text, so each item
    // has to keep its "[n]" start.
    for (const char* i : {"[1] Interestaduais somente operações c/sub. tributária",
                          "[2] Interestaduais - operações com ou sem sub.tributária",
                          "[3] Totalidade das operações do informantes"})
        ComboNatureza->Items().Add(i);
    auto* gf = Cria<ui::GroupBox>(this, this, "GroupBox3", 8, 120, 544, 50);
    gf->SetCaption("Finalidades da Apresentação do Arquivo Magnético");
    ComboFinalidade = Cria<ui::ComboBox>(this, gf, "ComboFinalidade", 8, 20, 528);
    ComboFinalidade->SetStyle(ui::ComboStyle::DropDownList);
    // The codes skip 4, so they cannot be derived from the item index: the fourth item has index 3
    // but stands for "5".
    for (const char* i : {"[1] Normal", "[2] Retificação total de arquivo", "[3] Retificação aditiva de arquivo",
                          "[5] Desfazimento"})
        ComboFinalidade->Items().Add(i);
    int y = 178;
    const auto caixa = [&](const char* nome, const char* texto) {
        auto* c = Cria<ui::CheckBox>(this, this, nome, 16, y, 420, 20);
        c->SetCaption(texto);
        c->SetChecked(true);
        y += 20;
        return c;
    };
    Check50 = caixa("Check50", "Registro 50         [Nota Fiscal Entradas/Saídas]");
    Check54 = caixa("Check54", "Registro 54         [Itens de Mercadorias - Nota Fiscal]");
    Check60M = caixa("Check60M", "Registro 60M      [Mestre - ECF]");
    Check60A = caixa("Check60A", "Registro 60A       [Analítico - ECF]");
    Check60D = caixa("Check60D", "Registro 60D      [Resumo Diário - ECF]");
    Check60I = caixa("Check60I", "Registro 60I        [Itens de Mercadorias - ECF]");
    Check60R = caixa("Check60R", "Registro 60R      [Resumo Mensal - ECF]");
    Check70 = caixa("Check70", "Registro 70         [Conhecimento de Frete]");
    Check74 = caixa("Check74", "Registro 74         [Registro de Inventário]");
    Check75 = caixa("Check75", "Registro 75         [Cadastro dos Produtos]");
    Check61 = caixa("Check61", "Registro 61         [Nota Fiscal de Venda a Consumidor Mod.2]");
    Check61R = caixa("Check61R", "Registro 61R      [Resumo Mensal Nota Fiscal Mod.2]");
    chkcanc = caixa("chkcanc", "Incluir Cancelados        ");
    if (programaNFe_) chkcanc->SetVisible(false);
    EdtRegistro = Cria<common::TEdit>(this, this, "EdtRegistro", 8, y + 4, 544);
    EdtRegistro->SetReadOnly(true);
    Memo = Cria<common::TMemo>(this, this, "Memo", 8, y + 30, 544, 50);
    Memo->SetReadOnly(true);
    Button1 = Cria<ui::Button>(this, this, "Button1", 8, 484, 130, 28);
    Button1->SetCaption("Validador Sintegra");
    BtnOK2 = Cria<ui::Button>(this, this, "BtnOK2", 380, 484, 80, 28);
    BtnOK2->SetCaption("&OK");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 472, 484, 80, 28);
    BtnSair->SetCaption("&Sair");
    SaveDialog = new ui::SaveDialog(this);
    SaveDialog->SetFileName("sintegra.txt");

    OnShow = [this](ui::Component&) { FormShow(); };
    // The run needs the window for its messages: it stays open until the run ends.
    OnCloseQuery = [this](ui::Component&, bool& pode) {
        if (*gerando_) {
            ui::ShowMessage("Aguarde o fim da geração do arquivo Sintegra.");
            pode = false;
        }
    };
    LigaCliques(this, {{BtnOK2, &TFrmSintegra::BtnOK2Click}, {BtnSair, &TFrmSintegra::Close},
                       {Button1, &TFrmSintegra::Button1Click}});
    TeclasDeNavegacao(false, true);
    Criado();
}

// Closures still queued see this and drop their work; without it they would use a deleted form.
TFrmSintegra::~TFrmSintegra() { *vivo_ = false; }

void TFrmSintegra::FormShow() {
    try {
        CaminhoValidador = CaminhoValidadorSintegra(db_, codEmp_);
    } catch (const std::exception& e) {
        // A failed lookup costs only the validator: with an empty path Button1Click does nothing,
        // and the file can still be generated.
        CaminhoValidador.clear();
        ui::ShowMessage(e.what());
    }
    Memo->Clear();
    Edtdataini->SetDate(ps::Date());
    Edtdatafin->SetDate(ps::Date());
    ComboNatureza->SetItemIndex(2);
    ComboFinalidade->SetItemIndex(0);
    if (Edtdataini->CanFocus()) Edtdataini->SetFocus();
}

// The checks come before gerando_ is set and the button disabled, so a refusal or a Cancel leaves
// the form ready for another click with nothing to undo.
void TFrmSintegra::BtnOK2Click() {
    if (*gerando_) return;
    Memo->Clear();
    OpcoesSintegra o;
    // DateOf drops any time of day, so both ends of the period are whole days.
    o.inicio = ps::DateOf(Edtdataini->Date());
    o.fim = ps::DateOf(Edtdatafin->Date());
    o.codEmp = codEmp_;
    const std::string erroPeriodo = ValidaPeriodoSintegra(o.inicio, o.fim);
    if (!erroPeriodo.empty()) {
        ui::ShowMessage(erroPeriodo);
        if (Edtdatafin->CanFocus()) Edtdatafin->SetFocus();
        return;
    }
    o.r50 = Check50->Checked();
    o.r54 = Check54->Checked();
    o.r60M = Check60M->Checked();
    o.r60A = Check60A->Checked();
    o.r60D = Check60D->Checked();
    o.r60I = Check60I->Checked();
    o.r60R = Check60R->Checked();
    o.r61 = Check61->Checked();
    o.r61R = Check61R->Checked();
    o.r70 = Check70->Checked();
    o.r74 = Check74->Checked();
    o.r75 = Check75->Checked();
    // In the programaNFe_ mode the box is hidden but still ticked, so the flag has to switch the
    // cancelled items off here.
    o.incluirCancelados = chkcanc->Checked() && !programaNFe_;
    o.programaNFe = programaNFe_;
    // The digit inside the brackets of the chosen item.
    const auto codigo = [](const ui::ComboBox* c, const char* padrao) {
        // "[5] Desfazimento" gives "5". With nothing chosen the text is empty and padrao is used;
        // substr(1, 1) on an empty text would throw.
        const std::string t = c->Text();
        return t.size() > 1 ? t.substr(1, 1) : std::string(padrao);
    };
    o.natureza = codigo(ComboNatureza, "3");
    o.finalidade = codigo(ComboFinalidade, "1");
    // Only record 74 needs an inventory, so with Check74 unticked a period without one can still
    // be generated.
    if (o.r74) {
        try {
            o.codInventario = CodigoInventarioSintegra(db_, o.fim, codEmp_);
        } catch (const std::exception&) {
            ui::ShowMessage("erro ao buscar o código do inventário");
            // Falls into the test below: a failed lookup shows both messages and stops, like a
            // missing inventory.
            o.codInventario = 0;
        }
        if (o.codInventario < 1) {
            ui::ShowMessage("Não existe Inventário Gerando no dia " + ps::FormatDateTime("dd/mm/yyyy", o.fim));
            return;
        }
    }
    // Done before the dialog opens, so that it has an existing folder to start in; a later Cancel
    // leaves the folder there.
    ps::ForceDirectories(pasta_);
    SaveDialog->SetInitialDir(pasta_);
    // The dialog starts at its file name: a bare name goes to the Sintegra folder.
    if (SaveDialog->FileName().find('/') == std::string::npos) SaveDialog->SetFileName(pasta_ + SaveDialog->FileName());
    if (!SaveDialog->Execute()) return;  // Cancel writes nothing
    const std::string arquivo = SaveDialog->FileName();

    EdtRegistro->SetText("");
    // A copy, taken on the window thread, so that the worker does not touch db_.
    const platform::db::ConnectionSettings conexao = db_.Settings();
    if (programaNFe_) {
        // This run ends before the click returns, so gerando_ is not raised. The callbacks may set
        // the controls directly, and parar stays unset because no worker has to be stopped.
        JanelaSintegra j;
        j.progresso = [this](const std::string& t) { EdtRegistro->SetText(t); };
        j.memo = [this](const std::string& linha) { Memo->Lines().Add(linha); };
        j.mensagem = [](const std::string& m) { ui::ShowMessage(m); };
        try {
            GeraArquivoSintegra(conexao, o, arquivo, j);
            ui::ShowMessage("Arquivo Criado com Êxito");
        } catch (const ESintegraLinhas& e) {
            for (const auto& l : e.Linhas()) Memo->Lines().Add(l);
            ui::ShowMessage(e.what());
        } catch (const std::exception& e) {
            ui::ShowMessage(e.what());
        }
        return;
    }
    *gerando_ = true;
    BtnOK2->SetEnabled(false);
    // Local copies of the shared pointers, so the closures hold the objects themselves and not
    // members of a form that may be gone.
    auto vivo = vivo_;
    auto gerando = gerando_;
    auto progresso = progresso_;
    // Posts the end of the run to the window thread. The flag goes down even when the window is
    // gone, and OK is enabled before f because f opens a message box that waits for the user.
    const auto fim = [this, vivo, gerando](std::function<void()> f) {
        ui::RunOnWindowThread([this, vivo, gerando, f = std::move(f)] {
            *gerando = false;
            if (!*vivo) return;
            BtnOK2->SetEnabled(true);
            f();
        });
    };
    // Everything the run needs is captured by value, since BtnOK2Click returns while the run goes
    // on. `this` is used only inside closures that test vivo first.
    common::ListaThreads().Start({[this, vivo, progresso, conexao, o, arquivo, fim] {
        JanelaSintegra j;
        j.progresso = [this, vivo, progresso](const std::string& t) {
            std::lock_guard<std::mutex> l(progresso->m);
            // Three texts that arrive before the window thread gets its turn post one closure, and
            // that closure paints the third.
            progresso->texto = t;
            if (progresso->pendente) return;
            progresso->pendente = true;
            NaJanela(vivo, [this, progresso] {
                std::string texto;
                {
                    // Reading the text and lowering pendente share one lock, so a text that
                    // arrives afterwards posts a new closure and the newest one is not lost. The
                    // painting happens outside the lock, so the worker does not wait for it.
                    std::lock_guard<std::mutex> l2(progresso->m);
                    texto = progresso->texto;
                    progresso->pendente = false;
                }
                EdtRegistro->SetText(texto);
            });
        };
        // Unlike the progress text, memo lines are posted one by one, because each has to appear.
        j.memo = [this, vivo](const std::string& linha) { NaJanela(vivo, [this, linha] { Memo->Lines().Add(linha); }); };
        j.mensagem = [vivo](const std::string& m) { NaJanela(vivo, [m] { ui::ShowMessage(m); }); };
        j.parar = [] {
            // The null test covers a call from a thread that is not the list's; such a run is not
            // stopped.
            auto* t = common::TListaMultiThread::CurrentThread();
            return t && t->Terminated();
        };
        // Success and both handlers end in fim. A path that missed it would leave OK disabled and
        // the form refusing to close.
        try {
            GeraArquivoSintegra(conexao, o, arquivo, j);
            fim([] { ui::ShowMessage("Arquivo Criado com Êxito"); });
        } catch (const ESintegraLinhas& e) {
            // Copied because the exception is gone once the handler ends, possibly before the
            // posted closure runs.
            const std::vector<std::string> linhas = e.Linhas();
            const std::string msg = e.what();
            fim([this, linhas, msg] {
                for (const auto& l : linhas) Memo->Lines().Add(l);
                ui::ShowMessage(msg);
            });
        } catch (const std::exception& e) {
            const std::string msg = e.what();
            fim([msg] { ui::ShowMessage(msg); });
        }
    }});
}

void TFrmSintegra::Button1Click() {
    // Empty when the company names no validator or when FormShow could not read it.
    if (CaminhoValidador.empty()) return;
    if (ui::MessageBox("Executar o validador do Sintegra?\n" + CaminhoValidador, "Validador Sintegra",
                       ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    try {
        IniciaValidadorSintegra(CaminhoValidador);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

}  // namespace backoffice::fiscal

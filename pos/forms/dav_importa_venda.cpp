/*
 * Fills a list with the sale files of the configured folder and hands the chosen one to
 * Importacao, which returns the budget's code. A positive code closes the form with mrOk; with 0
 * it stays open for another try. Exceptions from the import end here, told through dm_.Aviso when
 * that hook is set.
 */
#include "pos/forms/dav_importa_venda.h"
#include "pos/forms/controles.h"

#include <common/control_builder.h>

#include <platform/sys/paths.h>
#include <platform/util/text.h>

namespace pos {

namespace ui = platform::ui;
namespace sys = platform::sys;
namespace util = platform::util;

TfrmImportaVenda::TfrmImportaVenda(ui::Component* owner, ContextoJanelas& dm) : TForm(owner), Importacao(dm), dm_(dm) {
    controles::Janela(*this, "frmImportaVenda", "Importa Venda", 560, 380);
    lstArquivos = common::Cria<ui::ListBox>(this, this, "lstArquivos", 12, 12, 536, 300);
    btnImporta = common::CriaBotao(this, this, "btnImporta", "&Importar", 12, 322, 130, 30, [this] { btnImportaClick(); });
    StatusBar1 = common::Cria<ui::StatusBar>(this, this, "", 0, 356, 560, 24);
    StatusBar1->SetSimpleText("ESC p/Sair");
    common::FechaComEsc(*this);
    Criado();
    ListaArquivos();
}

void TfrmImportaVenda::ListaArquivos() {
    lstArquivos->Items().Clear();
    const std::string pasta = util::Trim(dm_.config.PastaArqVendas);
    if (pasta.empty()) return;
    for (const std::string& l : Importacao.ListaArquivos(pasta)) lstArquivos->Items().Add(l);
    if (lstArquivos->Items().Count() > 0) lstArquivos->SetItemIndex(0);
}

int TfrmImportaVenda::btnImportaClick() {
    // Cleared before the checks, so a click that imports nothing does not leave the discount of an
    // earlier import behind.
    Importacao.DescontoImportado = Currency();
    const int i = lstArquivos->ItemIndex();
    if (!btnImporta->Enabled() || i < 0 || i >= lstArquivos->Items().Count()) return 0;
    const std::string linha = lstArquivos->Items()[i];
    // The name is cut just after the first ".txt" in any case, dropping whatever follows it in the
    // row: in "venda01.TXT 10:30" it is found at 7, and the first 11 characters give
    // "venda01.TXT".
    const std::size_t fim = util::LowerCase(linha).find(".txt");
    if (fim == std::string::npos) return 0;
    // The folder joined to the name, with or without its trailing separator.
    const std::string caminho =
        sys::IncludeTrailingPathDelimiter(util::Trim(dm_.config.PastaArqVendas)) + linha.substr(0, fim + 4);
    if (!sys::FileExists(caminho)) return 0;
    // The disabled button marks an import in progress: a second call meanwhile returns 0 at the
    // check above.
    btnImporta->SetEnabled(false);
    int codigo = 0;
    try {
        codigo = Importacao.Importa(caminho, true);
    } catch (const std::exception& e) {
        if (dm_.Aviso) dm_.Aviso(e.what(), "MVPDV - Aviso", "ERRO");
    }
    btnImporta->SetEnabled(true);
    if (codigo > 0) {
        SetModalResult(ui::mrOk);
        Close();
    }
    return codigo;
}

int TfrmImportaVenda::AbrirArquviCaminho(const std::string& caminho) {
    try {
        return Importacao.Importa(caminho, false);
    } catch (const std::exception& e) {
        if (dm_.Aviso) dm_.Aviso(e.what(), "MVPDV - Aviso", "ERRO");
    }
    return 0;
}

}  // namespace pos

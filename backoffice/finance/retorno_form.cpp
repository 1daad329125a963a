/*
 * Runs the window that reads a bank return file and records its payments. FormShow loads the
 * issuer's boleto component and lists the folder; BtnAbrirClick has the service read the chosen
 * file into that component and fills the grid; BtnImportarClick then has the service import from
 * the same component, not from the grid. ArquivoCarregado links the two clicks: it is set only
 * after a complete read, and an empty one stops the import. Both end by naming, in file order, the
 * lines that settle nothing.
 */
#include "backoffice/finance/retorno_form.h"
#include "backoffice/finance/comum_pagar_form.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>

#include <algorithm>
#include <filesystem>

namespace backoffice::finance {

namespace db = platform::db;
namespace sys = platform::sys;
using common::Cria;
using common::CriaRotulo;

// CodCedente is still 0 here and the opener sets it afterwards, so nothing that depends on the
// issuer is loaded until FormShow.
TfrmImportaRetorno::TfrmImportaRetorno(ui::Component* owner, platform::db::Database& db, int codEmp,
                                       CarregaCedente carrega)
    : TForm(owner), servico_(db, codEmp), carrega_(std::move(carrega)) {
    form_ui::Janela(*this, "frmImportaRetorno", "Importação de Retorno", 1060, 440);

    CriaRotulo(this, this, "Selecione o arquivo de retorno :", 8, 8, 220);
    FileListBoxEx1 = Cria<ui::ListBox>(this, this, "FileListBoxEx1", 8, 28, 240, 360);
    BtnAbrir = form_ui::Botao(this, this, "BtnAbrir", "Abrir", 8, 396, 100, 32);
    using T = db::DataType;
    // The two fields that hold phrases, OCORRENCIA and BAIXA, get 100 characters, the other
    // strings 30, and dates and amounts a size of 0. The names must match those used in Colunas
    // below and in PoeLinha, which find the fields by text.
    for (auto [n, t] : {std::pair{"ENCONTRADO", T::String}, std::pair{"NOSSO_NUMERO", T::String},
                        std::pair{"OCORRENCIA", T::String}, std::pair{"DATA_OCORRENCIA", T::Date},
                        std::pair{"VALOR_DOC", T::Currency}, std::pair{"VALOR_RECEBIDO", T::Currency},
                        std::pair{"BAIXA", T::String}, std::pair{"ICONE_ENCONTRADO", T::String}})
        linhas_.AddFieldDef(n, t, n == std::string("OCORRENCIA") || n == std::string("BAIXA") ? 100 : t == T::String ? 30 : 0);
    linhas_.CreateDataSet();
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&linhas_);
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 256, 28, 796, 270);
    DBGrid1->SetDataSource(ds_);
    constexpr const char* kReais = "R$ 0.00";
    // The order of these two calls fixes the picture numbers: the tick becomes 0 and the X becomes
    // 1, which the OnCellPictures handler below returns.
    Imagens.AddBadge(ui::RGB(0, 140, 0), ui::clWhite, "✓");
    Imagens.AddBadge(ui::RGB(200, 0, 0), ui::clWhite, "X");
    DBGrid1->SetImages(&Imagens);
    // The column's own field stays empty: the cell is its picture alone.
    DBGrid1->OnCellPictures = [](db::DataSet& d, const ui::Column& c) {
        std::vector<ui::DBGrid::CellPicture> r;
        // ENCONTRADO has no column of its own in the grid; it is read here only to choose the
        // picture, "S" giving the tick and anything else the X.
        if (c.fieldName == "ICONE_ENCONTRADO") r.push_back({d.FieldByName("ENCONTRADO").AsString() == "S" ? 0 : 1, 27, 1});
        return r;
    };
    form_ui::Colunas(*DBGrid1, {{"ICONE_ENCONTRADO", "Encontrado", 70}, {"NOSSO_NUMERO", " Nosso Número", 100},
                                {"OCORRENCIA", " Ocorrência ", 180}, {"DATA_OCORRENCIA", " Data Ocorrência ", 100},
                                {"VALOR_DOC", " Valor Doc. ", 80, kReais},
                                {"VALOR_RECEBIDO", " Valor Recebido ", 90, kReais},
                                {"BAIXA", " Baixa no Contas a Receber ", 200}});
    CriaRotulo(this, this, "Linhas não lidas ou que nada baixam :", 256, 302, 300);
    LstLinhasNaoLidas = Cria<ui::ListBox>(this, this, "LstLinhasNaoLidas", 256, 320, 796, 68);
    BtnImportar = form_ui::Botao(this, this, "BtnImportar", "Importar", 952, 396, 100, 32);
    // Stays disabled until BtnAbrirClick has read a file to the end.
    BtnImportar->SetEnabled(false);

    form_ui::Cliques(this, {{BtnAbrir, &TfrmImportaRetorno::BtnAbrirClick},
                            {BtnImportar, &TfrmImportaRetorno::BtnImportarClick}});
    form_ui::FechaComEsc(*this);
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

TfrmImportaRetorno::~TfrmImportaRetorno() {
    // linhas_ is a member and is destroyed as soon as this body ends, before the TForm base, so
    // the grid and its data source have to be released first.
    form_ui::SoltaGrade(DBGrid1, ds_);
}

void TfrmImportaRetorno::FormShow() {
    // Without a loader, or when it gives no component, boleto_ is null: the folder is still
    // listed, but both buttons return without doing anything.
    boleto_ = carrega_ ? carrega_(CodCedente) : nullptr;
    try {
        // The trailing separator is added here because BtnAbrirClick joins the file name straight
        // onto this text. If the lookup throws, PastaRetornos keeps its earlier value and the
        // listing still runs.
        PastaRetornos = servico_.PastaRetornos() + "\\";
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    LeArquivos();
}

void TfrmImportaRetorno::LeArquivos() {
    FileListBoxEx1->Items().Clear();
    const std::string pasta = sys::MapWindowsPath(PastaRetornos);
    std::vector<std::string> nomes;
    std::error_code ec;
    // A missing folder just leaves the list empty. Subfolders, `backups` among them, are skipped
    // by the regular file test.
    if (sys::DirectoryExists(pasta))
        for (const auto& e : std::filesystem::directory_iterator(pasta, ec))
            if (e.is_regular_file(ec)) nomes.push_back(e.path().filename().string());
    // The directory iterator promises no order, so the names are sorted to keep the list stable
    // between refreshes.
    std::sort(nomes.begin(), nomes.end());
    for (auto& n : nomes) FileListBoxEx1->Items().Add(n);
}

// Clears what the window holds of a file, but not the component's own list of titles;
// BtnImportarClick clears that separately.
void TfrmImportaRetorno::Fecha() {
    titulos_.clear();
    linhas_.EmptyDataSet();
    LstLinhasNaoLidas->Items().Clear();
    ArquivoCarregado.clear();
    BtnImportar->SetEnabled(false);
}

void TfrmImportaRetorno::BtnAbrirClick() {
    const int i = FileListBoxEx1->ItemIndex();
    if (!boleto_ || i < 0) return;
    const std::string arquivo = sys::MapWindowsPath(PastaRetornos) + FileListBoxEx1->Items()[i];
    // Done before reading, so that a file that fails to read leaves nothing of the previous one on
    // screen or ready to import.
    Fecha();
    try {
        // The wrong issuer exception also derives from std::exception, so its handler has to come
        // first to get its own dialog.
        titulos_ = servico_.Le(CodCedente, *boleto_, arquivo);
    } catch (const RetornoDeOutroCedente& e) {
        common::MensagemDialogo(e.what(), kTituloImportacaoRetornos, "INFO");
        return;
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    for (const auto& t : titulos_) {
        // An occurrence date of 0 means none and is stored as null rather than as a date. A
        // refused title shows kLinhaNaoBaixada in place of its settlement text; the reason itself
        // goes to the list below the grid.
        form_ui::PoeLinha(
            linhas_, {{"ENCONTRADO", db::Value(std::string(t.encontrado ? "S" : "N"))},
                      {"NOSSO_NUMERO", db::Value(t.nossoNumero)},
                      {"OCORRENCIA", db::Value(t.ocorrencia)},
                      {"DATA_OCORRENCIA", t.dataOcorrencia ? db::Value::DateTime(t.dataOcorrencia) : db::Value::Null()},
                      {"VALOR_DOC", db::Value(t.valorDocumento)},
                      {"VALOR_RECEBIDO", db::Value(t.valorRecebido)},
                      {"BAIXA", db::Value(t.recusa.empty() ? t.baixa : std::string(kLinhaNaoBaixada))}});
    }
    linhas_.First();
    // The readable titles are listed and imported; the lines the file could not give and the
    // liquidations the import will refuse are named, in file order.
    std::vector<std::pair<int, std::string>> nomeadas;
    for (const auto& l : boleto_->LinhasNaoLidas()) nomeadas.emplace_back(l.linha, LinhaNaoLida(l.linha, l.motivo));
    for (const auto& t : titulos_)
        if (!t.recusa.empty()) nomeadas.emplace_back(t.linha, LinhaDaRecusa(t));
    std::stable_sort(nomeadas.begin(), nomeadas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [linha, texto] : nomeadas) LstLinhasNaoLidas->Items().Add(texto);
    ArquivoCarregado = arquivo;
    BtnImportar->SetEnabled(true);
}

void TfrmImportaRetorno::BtnImportarClick() {
    if (!boleto_ || ArquivoCarregado.empty()) return;
    std::vector<std::string> baixas;
    std::vector<std::pair<int, std::string>> recusas;
    try {
        // Works on the list that Le left in the component, so nothing may reload or clear boleto_
        // between opening and importing.
        servico_.Importa(CodCedente, *boleto_, ArquivoCarregado, &baixas, &recusas);
    } catch (const RetornoNaoMovido& e) {
        // Recorded, not aborted: the list closes, the file stays to be moved by hand or imported again.
        common::MensagemDialogo(e.what(), kTituloImportadorRetornos, "ERRO");
        boleto_->ListadeBoletos().Clear();
        Fecha();
        LeArquivos();
        return;
    } catch (const std::exception& e) {
        // Unlike the case above, the titles, ArquivoCarregado and the button are left as they
        // were, so the user can try the import again without reopening the file.
        common::MensagemDialogo(std::string(kErroImportarRetorno) + e.what(), kTituloImportadorRetornos, "ERRO");
        return;
    }
    // A file not wholly read or with liquidations refused is never reported a
    // success: its lines are named in file order and it stayed in the returns folder.
    std::vector<std::pair<int, std::string>> nomeadas;
    for (const auto& l : boleto_->LinhasNaoLidas()) nomeadas.emplace_back(l.linha, LinhaNaoLida(l.linha, l.motivo));
    nomeadas.insert(nomeadas.end(), recusas.begin(), recusas.end());
    std::stable_sort(nomeadas.begin(), nomeadas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // One named line is enough to change both the heading text and the dialog type. The
    // instalments that were settled are still listed after the named lines.
    std::string texto = nomeadas.empty() ? kImportadoComExito : kRetornoLidoEmParte;
    for (const auto& [linha, l] : nomeadas) texto += "\n" + l;
    for (const auto& b : baixas) texto += "\n" + b;
    common::MensagemDialogo(texto, kTituloImportadorRetornos, nomeadas.empty() ? "INFO" : "ERRO");
    boleto_->ListadeBoletos().Clear();
    Fecha();
    // Listed again because a file that was moved to `backups` no longer belongs in the list, while
    // one kept back still does.
    LeArquivos();
}

}  // namespace backoffice::finance

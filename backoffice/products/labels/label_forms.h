#pragma once
// The label windows: the label-printer set-up with the clothing labels, and
// the label queue with its five layouts. The printing itself is in
// clothing_labels, queue and queue_layouts; the strip and the sheet labels
// are pages of platform/report built here.
#include <common/campo_codigo.h>
#include <common/interposer.h>

#include <platform/db/database.h>
#include <platform/db/memdataset.h>
#include <platform/report/model.h>
#include <platform/report/prepared.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backoffice/products/labels/clothing_labels.h"
#include "backoffice/products/labels/queue.h"

namespace backoffice::products::labels {

namespace ui = platform::ui;

class TfrmConfigETQ : public common::TForm {
public:
    explicit TfrmConfigETQ(ui::Component* owner);
    ui::ComboBox *cbModelo, *cbPorta;
    common::TEdit* Logo;
    ui::Button* BtnLogo;  // the file-name edit's browse button
    ui::Image* Image1;
    ui::Button *Button1, *Button2, *Imp;
    devices::labels::TOrviETQ OrviETQ;
    TClothingLabels Etiquetas{OrviETQ};
    // Set by the caller: 3 the 50 x 70 mm labels, 4 the 35 x 60 mm ones.
    int TipoEtiqueta = 0;
    std::vector<LabelRecord> Registros;

    void FormShow();
    void LogoChange();
    void BtnLogoClick();  // picks the picture: "BMP Monocromático|*.bmp"
    void Button1Click();  // "Apagar Imagen"
    void Button2Click();  // "Testar Etiqueta"
    void ImpClick();      // the queued labels

private:
    void Configura();
};

// The strip of five 27 x 15 mm labels as pages of 4 lines by 117 columns
// (20 characters an inch, 6 lines an inch).
platform::report::Report RelatorioFaixa(const std::vector<StripPage>& paginas);
// The sheet labels: A4, two columns of 95 x 53 mm labels (product, stock
// sector, unit and a Code 128 of the product code). The dataset holds the
// label table two records a row.
platform::report::Report RelatorioFolha(platform::db::MemDataSet& pares, const std::vector<LabelRecord>& registros);

// F2 and F3 on the product code open the product lookup (Tag 15; it returns
// the chosen COD_PRO, 0 for none) and the product register. Those windows sit
// above this library and the program installs them here; until then the keys
// do nothing.
struct JanelasProdutoEtiqueta {
    std::function<int()> consulta;
    std::function<void()> cadastro;
};
void DefineJanelasProdutoEtiqueta(JanelasProdutoEtiqueta janelas);

class TFrmRelEtiqueta : public common::TForm {
public:
    TFrmRelEtiqueta(ui::Component* owner, platform::db::Database& db, int codEmp, std::string estacao);
    ~TFrmRelEtiqueta() override;

    common::TEdit *EdtCodPro, *EdtNomePro, *EdtQuant, *EdtDescEtiqueta;
    ui::RadioGroup *RdgImp, *RdgEtq;
    ui::DBGrid* DBGrid1;
    ui::Button *BtnOK, *BtnExc, *BtnLimpar, *BtnImp, *BtnSair;

    void FormShow();
    void BuscaETQ();
    bool EdtCodProExit();
    void BtnOKClick();
    void BtnExcClick();
    void BtnLimparClick();
    void BtnImpClick();

    // Where the printed pages go (the strip to the printer, the sheet to the
    // preview); tests catch them here.
    std::function<void(const platform::report::PreparedReport&, bool visualizar)> Saida;
    const std::vector<QueueRow>& Linhas() const { return linhas_; }

private:
    platform::db::Database& db_;
    int codEmp_;
    LabelQueue fila_;
    std::vector<QueueRow> linhas_;
    platform::db::MemDataSet dados_;
    ui::DataSource* ds_;
    std::unique_ptr<common::CampoCodigo> campoPro_;
};

// The name of this station in the label queue.
std::string NomeEstacao();

}  // namespace backoffice::products::labels

#pragma once
// "Importação de Retorno" (TfrmImportaRetorno), opened by the remittance
// manager with the chosen issuer in CodCedente: the returns folder's files,
// the titles of the one read with whether each boleto is known, and the
// import of the settled ones (retorno.h).
#include "backoffice/finance/remessa_form.h"
#include "backoffice/finance/retorno.h"

#include <common/interposer.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/imagelist.h>
#include <platform/ui/stdctrls.h>

#include <string>
#include <vector>

namespace backoffice::finance {

class TfrmImportaRetorno : public common::TForm {
public:
    TfrmImportaRetorno(ui::Component* owner, platform::db::Database& db, int codEmp, CarregaCedente carrega);
    ~TfrmImportaRetorno() override;

    int CodCedente = 0;
    std::string PastaRetornos, ArquivoCarregado;

    ui::ListBox* FileListBoxEx1;
    ui::Button *BtnAbrir, *BtnImportar;
    ui::DBGrid* DBGrid1;
    // "Encontrado": picture 0 for a title known among the boletos, 1 for one that is not.
    ui::ImageList Imagens{16, 16};
    ui::ListBox* LstLinhasNaoLidas;  // "Linha N: reason" of each line the file could not give

    void FormShow();
    void LeArquivos();
    void BtnAbrirClick();
    void BtnImportarClick();
    const std::vector<TituloRetorno>& Titulos() const { return titulos_; }

private:
    void Fecha();

    RetornoService servico_;
    CarregaCedente carrega_;
    boleto::TOrviBoleto* boleto_ = nullptr;
    std::vector<TituloRetorno> titulos_;
    platform::db::MemDataSet linhas_;
    ui::DataSource* ds_;
};

}  // namespace backoffice::finance

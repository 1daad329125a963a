#pragma once
// TFrmGeraBalanca ("Gera Arquivos Balança"): the NF-e program's scale load
// files. The maker ("FILIZOLA", "TOLEDO") and the folder (dovuzazodav.ini
// [configuracaolocal] caminhobalanca, read on show, written on close); "&OK"
// writes the files through GeraArquivosBalancaNFe and shows "processo
// concluido". Registered by name; the back-office menu opens it.
#include <common/interposer.h>

#include <platform/db/database.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>

namespace nfeprogram {

class TFrmGeraBalanca : public common::TForm {
public:
    // `ini`: dovuzazodav.ini of the program's folder.
    TFrmGeraBalanca(platform::ui::Component* owner, platform::db::Database& db, int codEmp, std::string ini);

    common::TComboBox* ComboBalanca;
    platform::ui::Image *ImageFilizola, *ImageToledo;
    common::TEdit* DirBalanca;
    platform::ui::Button *BtnDir, *BtnOK, *BtnSair;

    void FormShow();
    void FormClose();
    void ComboBalancaChange();
    void BtnDirClick();
    void BtnOKClick();
    void BtnSairClick();

private:
    platform::db::Database& db_;
    int codEmp_;
    std::string ini_;
};

}  // namespace nfeprogram

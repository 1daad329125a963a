#pragma once
// TfrmEmailXML ("Backup XML"): one month's NF-e and NFC-e files (XML and
// PDF) of the company packed into YYYYMM_XML.zip and YYYYMM_PDF.zip, then
// handed to the e-mail form addressed to the company's accountant. The
// packing (BackupXml) works without windows.
#include "backoffice/base/contexto_forms.h"
#include <common/interposer.h>

#include <platform/ui/dialogs.h>
#include <platform/ui/extctrls.h>

#include <string>
#include <vector>

namespace backoffice::admin {

// Prefixes `c` until the text has at least `n` characters.
std::string PreencheEsquerda(const std::string& texto, char c, int n);
// True when the folder holds no file (subfolders do not count).
bool DiretorioVazio(const std::string& pasta);

struct OpcoesBackupXml {
    std::string saida;  // the output folder, ending with "/"
    int ano = 0, mes = 0;
    bool nfe = true, nfce = true, xml = true, pdf = true;
    std::string pastaNFe, pastaPDFNFe;  // the company's PASTA_TRANSMITIDAS_DANFE, CAMINHO_ARQUIVOS_PDF
    std::string programa;               // the program folder (NFC-e folders under "XMLs/NFCe/")
};

class BackupXml {
public:
    explicit BackupXml(OpcoesBackupXml o) : o_(std::move(o)) {}
    std::string ArquivoXml() const;  // saida + YYYYMM_XML.zip
    std::string ArquivoPdf() const;
    // Removes the archives an earlier build left in the output folder (only
    // those: other files stay), then builds the month's archives. The texts
    // of files that could not be removed go to `avisos`.
    void Gera(std::vector<std::string>& avisos);
    // The month's archives that exist.
    std::vector<std::string> Arquivos() const;

private:
    void BuscaPastaMes(const std::string& pasta, const std::string& tipo);
    void BuscaArquivosPasta(const std::string& pasta);
    void BuscaPDFs(const std::string& pasta);
    void CompactaArquivos(const std::vector<std::string>& lista, const std::string& tipo);
    std::string AnoMes() const;
    OpcoesBackupXml o_;
};

class TfrmEmailXML : public common::TForm {
    ContextoForms cx_;  // the database and session it works on

public:
    TfrmEmailXML(platform::ui::Component* owner, const ContextoForms& cx);
    common::TEdit* edtCaminho;
    platform::ui::Button *btnCaminho, *btnBackup, *btnEnviar;
    common::TComboBox *cbMes, *cbAno;
    platform::ui::CheckBox *chkNFe, *chkNFCe, *chkXML, *chkPDF;
    platform::ui::Panel* pnStatus;
    platform::ui::FolderDialog* Pasta;

    void FormShow();
    void btnCaminhoClick();
    void btnBackupClick();
    void btnEnviarClick();
    // The default output folder: the program folder + "FISCAIS/XML/".
    static std::string PastaPadrao();

private:
    void CarregaMesAno();
    bool Confere();
    void GeraBackup();
    OpcoesBackupXml Opcoes() const;
    std::string pastaNFe_, pastaPDF_;
};

}  // namespace backoffice::admin

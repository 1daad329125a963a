#pragma once
// TImportXML: the supplier NF-e import window. It loads the note, shows its
// working sets on tabs, checks the issuer and the lines ("Processar"), runs
// the chosen actions ("Executar Ações") and saves the purchase ("Salvar a
// Nota") through ImportacaoService. At most one window exists at a time.
#include "backoffice/purchases/importacao_service.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <fiscal/nfe/webservices/orvinfe.h>
#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <memory>

namespace backoffice::purchases {

namespace ui = platform::ui;

// What the window needs of the program; every hook may be empty.
struct ContextoImportacao {
    int codEmp = 0;
    // The product entry-taxation form for a line's product, modally; false
    // when it ended cancelled. Empty: the product must already have its
    // entry taxation.
    std::function<bool(int codPro, const std::string& descricao)> verificaTributacao;
    // The product lookup with Tag 98: the chosen product and its entry factor.
    std::function<bool(const std::string& mensagem, int& codPro, Currency& fator)> consultaProduto;
    // The product register on one product (the conversion factor).
    std::function<void(int codPro)> editaProduto;
    // The entry-type lookup (Tag 9) or register (Tag 0).
    std::function<void(const std::string& classe, int tag)> abreForm;
    // The NF-e program's window: no entry type, no entry-taxation check,
    // the rate and CFOP of the line in view checked and registered.
    VarianteImportacao variante = VarianteImportacao::Retaguarda;
    // An input box (title, prompt, proposed text in `resposta`); false on Cancel.
    std::function<bool(const std::string& titulo, const std::string& pergunta, std::string& resposta)> pedeTexto;
    // The trusted roots and the tax service's consult the save judges the
    // signature by (no consult: a note of no trusted signer is refused).
    ConfiancaAssinatura confianca{};
};

class TImportXML : public common::TForm {
public:
    TImportXML(ui::Component* owner, platform::db::Database& db, ContextoImportacao ctx);
    ~TImportXML() override;

    common::TEdit *Arquivo1, *EdtCodTipo, *EdtNomeTipo;
    ui::Button *BtnConsTipo, *BtnAddTipo, *sSpeedButton1, *sSpeedButton2, *sSpeedButton3, *SalvaNota,
        *AdvGlowButton4;
    ui::PageControl* Paginas;
    ui::TabSheet *TabNota, *TabFornecedor, *TabTransp, *TabDuplicatas, *TabItens, *TabProcessa;
    ui::Label *LNota, *LFornecedor, *LTransp, *LTipoPagamento;
    // Whose signature the loaded note carries, or why it is not trusted.
    ui::Label* LAssinatura;
    const AssinaturaNota& Assinatura() const { return assinatura_; }
    ui::DBGrid *GridDup, *GridItens, *GridProcessa;
    common::TComboBox* ComboAcao;

    // Setting the file loads the note.
    void SetArquivo(const std::string& caminho);
    void Arquivo1Change();
    void FormShow();
    void sSpeedButton1Click();  // Processar
    void sSpeedButton2Click();  // Executar Ações
    void sSpeedButton3Click();  // Visualizar (DANFE)
    void SalvaNotaClick();
    void AdvGlowButton4Click();
    void EdtCodTipoExit();

    bool PODE_IMPORTAR = false;
    int COD_FOR = 0;
    bool MesmoEstado = false;
    CodigosFiscais Fiscais;  // the NF-e program's COD_ICMS, COD_CFOP and COD_CFO
    DadosNotaXml& Dados() { return dados_; }
    platform::db::MemDataSet& Items() { return items_; }
    platform::db::MemDataSet& Process() { return process_; }
    // The DANFE preview goes here instead of the window (tests).
    std::function<void()> aoVisualizar;

private:
    void MostraDados();
    void MostraItens();
    std::vector<ProblemaImportacao> Problemas();
    LinhaXml* Linha(int seq);
    bool ProgramaNFe() const { return ctx_.variante == VarianteImportacao::ProgramaNFe; }
    // The NF-e program's actions on the "ICMS" and "CFOP" rows; false when
    // the walk stops (a CFOP left without a description).
    bool AcaoFiscal(const std::string& tabela);
    void Grava(int codES);

    platform::db::Database& db_;
    ContextoImportacao ctx_;
    ImportacaoService servico_;
    ::fiscal::nfe::TOrviNFe nfe_;
    DadosNotaXml dados_;
    std::string xml_;
    AssinaturaNota assinatura_;
    platform::db::MemDataSet items_, process_, dups_;
    std::unique_ptr<common::CampoCodigo> campoTipo_;
};

// The one open import window, or null.
TImportXML* ImportXMLAberta();

}  // namespace backoffice::purchases

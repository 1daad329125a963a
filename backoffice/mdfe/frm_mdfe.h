#pragma once
// The manifest form "Manifesto de Transporte": the company's MDFE_NEW rows
// in a grid ("Consulta") and one row's data in three tabs ("Manutenção");
// a row is built, signed, validated, sent to the synchronous reception,
// its answer stored and its DAMDFE written and shown. The status window
// shows what the component is doing while a call blocks. A register of one
// record with its own buttons: the save and delete cycle is the register
// base's over RegistroMDFe.
#include <common/table_register_forms.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>
// Qt's emit macro would eat the model's emit groups.
#ifdef emit
#undef emit
#endif

#include "backoffice/mdfe/manifestos.h"

#include <fiscal/mdfe/damdfe/damdfefr.h>
#include <fiscal/mdfe/orvimdfe.h>
#include <fiscal/mdfe/status_mdfe.h>
#ifdef emit
#undef emit
#endif

#include <memory>
#include <string>

namespace backoffice::mdfe {

namespace ui = platform::ui;

class TfrmMDFe : public common::TFrmCadastroTabela {
public:
    // pastaSistema: the program folder (its "Schemas/MDFe/" holds the schema package).
    TfrmMDFe(ui::Component* owner, platform::db::Database& db, int codEmp, std::string pastaSistema);
    ~TfrmMDFe() override;

    fiscal::mdfe::TOrviMDFe MDFeMy;
    fiscal::mdfe::TOrviMDFeDAMDFEFR DaMDFe;
    platform::db::Transaction TRMDfe;
    platform::db::Query QMDFe;
    ui::DataSource* dsMDFe;
    ui::DBGrid* Grade;
    ui::PageControl *Paginas, *Abas;
    ui::TabSheet *PagConsulta, *PagManutencao, *AbaGerais, *AbaVeiculo, *AbaCarga;
    ui::Button *btnIncluir, *bexcluir, *btncancelar, *balterar, *bgravar;
    ui::Button *AdvGlowButton1, *bt_nfe_validar, *btnImprimir, *btnsair;
    // Dados Gerais (edCodigo is the register's code field)
    ui::ComboBox *cbTpEmi, *cbUfIni, *cbUfFim;
    ui::Edit *edCodigo, *edDhEmi, *edDhSaida, *edSerie, *edNumero, *edCargaCMun, *edCargaXMun, *edDescargaCMun,
        *edDescargaXMun, *edChave;
    // Veiculo/Condutor
    ui::Edit *edPlaca, *edRenavam, *edTara, *edCapKg, *edCapM3, *edCondCpf, *edCondNome;
    ui::ComboBox *cbVeicUf, *cbVeicTipo, *cbVeicCar;
    // Informações da Carga
    ui::ComboBox* cbUnid;
    ui::Edit *edQuant, *edValor;
    ui::Memo* memoInfo;

    void IniciaConfiguracoes();
    void FormShow() override { IniciaConfiguracoes(); }
    void btnIncluirClick();
    void balterarClick();
    void bexcluirClick();
    void bgravarClick();
    void GerarEnviarMDFe();
    void btnImprimirClick();
    void ConsultaServico();
    void MDFeMyStatusChange();
    // The CODIGO of the grid's current row, 0 for none.
    int CodigoAtual();
    const PastasMDFe& Pastas() const { return pastas_; }

protected:
    // The buttons of the cycle's letters: "N" and "A" edit, the others list.
    void Botoes(char acao) override { EstadoEdicao(acao == 'N' || acao == 'A'); }
    void Padroes() override;
    void AposGravar(bool gravou) override;
    bool ConfirmaExclusao() override;

private:
    void AbreLista(const std::string& reciboSelecionado = {});
    void EstadoEdicao(bool editando);

    RegistroMDFe& registro_;
    ManifestosMDFe& manifestos_;
    EmpresaMDFe empresa_;
    ParametrosMDFe parametros_;
    PastasMDFe pastas_;
    std::string pastaSistema_;
    bool editando_ = false;
    std::unique_ptr<fiscal::mdfe::TfrmStatusMDFe> statusProprio_;
};

}  // namespace backoffice::mdfe

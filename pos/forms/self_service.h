#pragma once
// TFrmSelfService ("Self Service"): numbered buffet tabs (accounts of the
// table service) filled with typed quantities; F4 prints the tab's
// conference as a management report and starts the next customer.
#include "pos/core/contexto_janelas.h"
#include "pos/core/impressora.h"
#include "pos/mesas/mesas.h"

#include <common/interposer.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pos {

class TFrmSelfService : public common::TForm {
public:
    TFrmSelfService(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf);

    common::TEdit *EdtConta, *EdtCodPro, *EdtNomePro, *EdtQuant, *EdtValor, *EdtTotalItem;
    platform::ui::Button *BtnGravar, *BtnCancelar, *BtnConsPro, *BtnSair;
    platform::ui::StringGrid* DBGrid1;
    platform::ui::Label *lblData, *lblHora, *lblCodigo, *lblTotal, *lblRelogio;
    platform::ui::Timer* Timer1;
    int CodigoConta = 0, ProdutoPadrao = 1, Garcon = 1;
    mesas::Currency TotalComanda;

    void FormShow();
    void LimpaTudo();
    void LimpaItens();
    void SequenciaConta();
    void EdtContaEnter();  // Enter in the tab field
    void HabilitaItens(bool on);
    void EdtCodProExit();
    void BtnGravarClick();
    void BtnCancelarClick();
    // F2 in the product code, or "Consultar Produto": the product lookup (Tag 2).
    void BtnConsProClick();
    void BuscaItens();
    // F4: the conference, then the next customer.
    void NovoAtendimento();

    std::function<void(const std::string& texto, const std::string& titulo, const std::string& icone)> Aviso;
    std::function<bool(const std::string& texto, const std::string& titulo)> Pergunta;
    // The management report: its lines and index; answers the printer's
    // coupon counter and the report counter. The default uses the fiscal printer.
    std::function<std::pair<int, int>(const std::vector<std::string>& linhas, const std::string& indice)> Gerencial;

    mesas::TServicoMesas Servico;

private:
    bool fechando_ = false;  // closing: the fields left look nothing up
    void Mostra(const std::string& t) {
        if (Aviso) Aviso(t, "", "INFO");
    }
    ContextoJanelas& dm_;
    TFiscalECF& ecf_;
    std::vector<mesas::ItemConta> itens_;
    std::string aberturaData_, aberturaHora_;
};

}  // namespace pos

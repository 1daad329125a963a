#pragma once
// The till's windows the PED forms open: they live in pos/forms, above this
// folder, so the program's start-up sets them here. Unset, the key or step
// that opens one does nothing.
#include <platform/sys/currency.h>
#include <platform/ui/edits.h>

#include <functional>
#include <string>

namespace pos::gerenciador {

struct JanelasPDV {
    // F2 in the customer code: the customer lookup with `tag`, the chosen
    // code and name into the two edits.
    std::function<void(platform::ui::Component* owner, int tag, platform::ui::Edit* codigo, platform::ui::Edit* nome)>
        ConsultaCliente;
    // The customer's situation (TFrmSitCli) with `tag`, modal: the largest
    // delay in days it found.
    std::function<int(platform::ui::Component* owner, int tag, int codCli)> SituacaoCliente;
    // The supervisor release window (TFrmSenhaLiberaVenda) with `tag` and its
    // status line: the name and password typed; false when it was closed.
    std::function<bool(platform::ui::Component* owner, int tag, const std::string& status, std::string& usuario,
                       std::string& senha)>
        PedeLiberacao;
    // The products' totals (TFrmTotalProdutos), modal.
    std::function<void(platform::ui::Component* owner, platform::sys::Currency promocao,
                       platform::sys::Currency foraPromocao)>
        TotalProdutos;
    // The cheques of a PED sale (TFrmLancCheques, Tag 10), modal.
    std::function<void(platform::ui::Component* owner, int codVenda, platform::sys::Currency total, int codCliente)>
        LancaCheques;
    // The instalments of a PED sale (TFrmDadosCliente, Tag 10) under its sale
    // type, modal: true when they were confirmed.
    std::function<bool(platform::ui::Component* owner, int codVenda, int codTipoVenda, platform::sys::Currency total)>
        LancaParcelas;
    // The card receivables of a PED sale (TFrmDadosAdm), modal.
    std::function<void(platform::ui::Component* owner, int codVenda, platform::sys::Currency total)> DadosAdm;
    // F10: the fiscal menu (TFrmMenuFiscal), modal.
    std::function<void(platform::ui::Component* owner)> MenuFiscal;
};
JanelasPDV& JanelasDoPDV();

}  // namespace pos::gerenciador

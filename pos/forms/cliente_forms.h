#pragma once
// The customer's identification: the lookup, the coupon's consumer and his
// situation.
#include "pos/checkout/consultas.h"
#include "pos/sale/fiscal.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/lookup_form.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

namespace pos::fechamento {

// The customer lookup: its Tag chooses the customers searched; the opener
// takes the choice in AoEscolher. Its own layout over the lookup base (the
// base's BtnLocalizar and rows from the service); the search kind and text
// are the station's plain controls, in place of the base's.
class TFrmConsCli : public common::TFrmConsNovo {
public:
    TFrmConsCli(platform::ui::Component* owner, ContextoJanelas& dm, int tag);
    checkout::TConsCli Consulta;
    platform::ui::ComboBox* ComboCons;
    platform::ui::Edit* EdtCons;
    platform::ui::StringGrid* Grid;
    platform::ui::Button* BtnEstadias;
    // The choice also goes to the receiver registered for "FrmConsCli" and the Tag.
    std::function<void(const checkout::TClienteConsulta&)> AoEscolher;
    void Pesquisa();
    void Escolhe();
    // F2 in a customer code: the lookup, the chosen code and name into the fields.
    static void Abre(platform::ui::Component* owner, ContextoJanelas& dm, int tag, platform::ui::Edit* codigo,
                     platform::ui::Edit* nome);
};

// The station's notice for a code field's message.
std::function<void(const std::string&)> AvisoDoCampo(ContextoJanelas& cx);
// A customer code field: the lookup with `tag` hands its choice back.
common::DefinicaoCampoCodigo CampoDoCliente(ContextoJanelas& cx, int tag);

// The consumer printed on the coupon.
class TFrmDadosClienteECF : public common::TForm {
public:
    TFrmDadosClienteECF(platform::ui::Component* owner, ContextoJanelas& dm, TProcedimentosFiscais& fiscal);
    platform::ui::Edit *EdtNome, *EdtEnd, *EdtCNPJ;
    platform::ui::Button* Gravar;
    // False (the window stays) for a document that is not a CPF or CNPJ.
    bool Grava();

private:
    TProcedimentosFiscais& fiscal_;
};

// The customer's credit and cheque situation.
class TFrmSitCli : public common::TForm {
public:
    TFrmSitCli(platform::ui::Component* owner, ContextoJanelas& dm, int codCli);
    platform::ui::Label *LSit, *LNome;
    platform::ui::Memo* Valores;
    int DiasAtraso = 0;
};

}  // namespace pos::fechamento

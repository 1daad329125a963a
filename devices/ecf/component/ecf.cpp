/*
 * Picks the driver for a printer model, swaps drivers without losing the common settings, and
 * switches the printer on and off. SetModelo copies the settings out of the old driver, releases
 * it, and writes them into the next one, which also gets its pointers to the component and to
 * ConfigBarras. Ativar depends on a model chosen earlier; it may search for the port, and it then
 * reads the state, brings the mirror up to date, starts the RFD journal and identifies the
 * operator. The state reading and the log text go through the driver held in ecf_, which the
 * constructor fills so that other methods can use it at once.
 */
#include "ecf.h"

#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/util/text.h>

#include "devices/ecf/bematech/bematech.h"
#include "devices/ecf/daruma/daruma.h"
#include "devices/ecf/epson/epson.h"
#include "devices/ecf/escecf/escecf.h"
#include "devices/ecf/fiscnet/fiscnet.h"
#include "devices/ecf/sweda/sweda.h"
#include "devices/ecf/swedastx/swedastx.h"
#include "devices/ecf/urano/urano.h"
#include "devices/ecf/ncr/ncr.h"
#include "devices/ecf/icash/icash.h"
#include "devices/ecf/dataregis/dataregis.h"
#include "devices/ecf/quattro/quattro.h"
#include "devices/ecf/schalter/schalter.h"
#include "devices/ecf/mecaf/mecaf.h"
#include "devices/ecf/yanco/yanco.h"
#include "devices/ecf/emulated/ecfnaofiscal.h"
#include "devices/ecf/emulated/ecfvirtual.h"
#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

namespace dev = platform::device;
namespace sys = platform::sys;

namespace {

using M = TOrviECFModelo;
using H = dev::THandShake;

// One row ties a model to the settings that ProtocoloDoModelo copies into an otherwise default
// description.
struct LinhaModelo {
  M modelo;
  TOrviECFFichaModelo ficha;
};

// The port and printer settings of the models whose makers have no description yet; a
// maker's description brings its own rows.
const LinhaModelo kModelos[] = {
    {M::ecfEscECF, {.ModeloStr = "ESC/ECF"}},
    {M::ecfECFVirtual, {.ModeloStr = "ECF Virtual"}},
};

}  // namespace

// The maker's function supplies the description where there is one. Other models get a new default
// description, filled from kModelos when a row matches: ecfEscECF gets the name "ESC/ECF", while
// ecfNenhum has no row and keeps the defaults.
std::shared_ptr<const TOrviECFProtocolo> TOrviECF::ProtocoloDoModelo(TOrviECFModelo modelo) {
  if (modelo == TOrviECFModelo::ecfBematech) return ProtocoloBematech();
  if (modelo == TOrviECFModelo::ecfDaruma) return ProtocoloDaruma();
  if (modelo == TOrviECFModelo::ecfEpson) return ProtocoloEpson();
  if (modelo == TOrviECFModelo::ecfFiscNET) return ProtocoloFiscNET();
  if (modelo == TOrviECFModelo::ecfSweda) return ProtocoloSweda();
  if (modelo == TOrviECFModelo::ecfSwedaSTX) return ProtocoloSwedaSTX();
  if (modelo == TOrviECFModelo::ecfUrano) return ProtocoloUrano();
  if (modelo == TOrviECFModelo::ecfNCR) return ProtocoloNCR();
  if (modelo == TOrviECFModelo::ecfICash) return ProtocoloICash();
  if (modelo == TOrviECFModelo::ecfDataRegis) return ProtocoloDataRegis();
  if (modelo == TOrviECFModelo::ecfQuattro) return ProtocoloQuattro();
  if (modelo == TOrviECFModelo::ecfSchalter) return ProtocoloSchalter();
  if (modelo == TOrviECFModelo::ecfMecaf) return ProtocoloMecaf();
  if (modelo == TOrviECFModelo::ecfYanco) return ProtocoloYanco();
  auto p = std::make_shared<TOrviECFProtocolo>();
  for (const LinhaModelo& l : kModelos)
    if (l.modelo == modelo) p->Modelo = l.ficha;
  return p;
}

// The caller owns the driver, while the device is only passed on and must outlive it. A model with
// no branch here ends in the generic protocol driver, so a new model with its own class needs a
// branch in this chain. SetModelo does not come here for ecfECFVirtual, since that driver is
// borrowed from the virtual printer.
std::unique_ptr<TOrviECFClass> TOrviECF::CriaDriver(TOrviECFModelo modelo, dev::TOrviDevice* device) {
  if (modelo == TOrviECFModelo::ecfNenhum) return std::make_unique<TOrviECFClass>(device);
  if (modelo == TOrviECFModelo::ecfNaoFiscal) return std::make_unique<TOrviECFNaoFiscal>(device);
  if (modelo == TOrviECFModelo::ecfBematech) return std::make_unique<TOrviECFBematech>(device);
  if (modelo == TOrviECFModelo::ecfDaruma) return std::make_unique<TOrviECFDaruma>(device);
  if (modelo == TOrviECFModelo::ecfEpson) return std::make_unique<TOrviECFEpson>(device);
  if (modelo == TOrviECFModelo::ecfFiscNET) return std::make_unique<TOrviECFFiscNET>(device);
  if (modelo == TOrviECFModelo::ecfEscECF) return std::make_unique<TOrviECFEscECF>(device);
  if (modelo == TOrviECFModelo::ecfSweda) return std::make_unique<TOrviECFSweda>(device);
  if (modelo == TOrviECFModelo::ecfSwedaSTX) return std::make_unique<TOrviECFSwedaSTX>(device);
  if (modelo == TOrviECFModelo::ecfUrano) return std::make_unique<TOrviECFUrano>(device);
  if (modelo == TOrviECFModelo::ecfNCR) return std::make_unique<TOrviECFNCR>(device);
  if (modelo == TOrviECFModelo::ecfICash) return std::make_unique<TOrviECFICash>(device);
  if (modelo == TOrviECFModelo::ecfDataRegis) return std::make_unique<TOrviECFDataRegis>(device);
  if (modelo == TOrviECFModelo::ecfQuattro) return std::make_unique<TOrviECFQuattro>(device);
  if (modelo == TOrviECFModelo::ecfSchalter) return std::make_unique<TOrviECFSchalter>(device);
  if (modelo == TOrviECFModelo::ecfMecaf) return std::make_unique<TOrviECFMecaf>(device);
  if (modelo == TOrviECFModelo::ecfYanco) return std::make_unique<TOrviECFYanco>(device);
  return std::make_unique<TOrviECFProtocoloClass>(device, ProtocoloDoModelo(modelo));
}

// The handlers set here capture this and look up ecf_ when they are called, not now. They
// therefore follow each later change of driver, and may be set before ecf_ has its first one.
TOrviECF::TOrviECF() {
  device_.SetPorta("COM1");
  // Tags and descriptions are matched by position, so "<e>" goes with "Liga Expandido" and "</e>"
  // with "Desliga Expandido". A tag added to one list needs its text at the same place in the
  // other.
  tags_.AddTags({"<e>", "</e>", "<a>", "</a>", "<n>", "</n>", "<s>", "</s>", "<c>", "</c>", "<i>", "</i>"},
                {"Liga Expandido", "Desliga Expandido", "Liga Altura Dupla", "Desliga Altura Dupla", "Liga Negrito",
                 "Desliga Negrito", "Liga Sublinhado", "Desliga Sublinhado", "Liga Condensado", "Desliga Condensado",
                 "Liga Italico", "Desliga Italico"},
                false);
  tags_.AddTags({"</linha_simples>", "</linha_dupla>"}, {"Imprime Linha Simples", "Imprime Linha Dupla"}, false);
  tags_.AddTags({"<ad>", "<ae>", "<ce>"}, {"Texto Alinhado a Direita", "Texto Alinhado a Esquerda", "Texto Centralizado"},
                true);
  tags_.AddTags({"<ean8>", "<ean13>", "<std>", "<inter>", "<code11>", "<code39>", "<code93>", "<code128>", "<upca>",
                 "<upce>", "<codabar>", "<msi>", "<code128a>", "<code128b>", "<code128c>"},
                {"Cod.Barras EAN8 - 7 numeros e 1 dig.verificador", "Cod.Barras EAN13 - 12 numeros e 1 dig.verificador",
                 "Cod.Barras \"Standard 2 of 5\" - apenas números, tamanho livre",
                 "Cod.Barras \"Interleaved 2 of 5\" - apenas números, tamanho PAR",
                 "Cod.Barras Code11 - apenas números, tamanho livre",
                 "Cod.Barras Code39 - Aceita: 0..9,A..Z, ,$,%,*,+,-,.,/, tamanho livre",
                 "Cod.Barras Code93 - Aceita: 0..9,A..Z,-,., ,$,/,+,%, tamanho livre",
                 "Cod.Barras Code128 - Todos os caracteres ASCII, tamanho livre",
                 "Cod.Barras UPCA - 11 numeros e 1 dig.verificador", "Cod.Barras UPCE - 11 numeros e 1 dig.verificador",
                 "Cod.Barras CodaBar - Aceita: 0..9,A..D,a..d,$,+,-,.,/,:, tamanho livre",
                 "Cod.Barra MSI - Apenas números, 1 dígito verificador", "Cod.Barras Code128 - Subtipo A",
                 "Cod.Barras Code128 - Subtipo B (padrão) = <code128>",
                 "Cod.Barras Code128 - Subtipo C (informar valores em BCD)"},
                true);
  tags_.OnTraduzirTag = [this](const std::string& tag) { return TraduzirTag(tag); };
  tags_.OnTraduzirTagBloco = [this](const std::string& tag, const std::string& conteudo) {
    return TraduzirTagBloco(tag, conteudo);
  };
  bobina_.CampoImpressora = [this](const std::string& campo) -> std::string {
    if (campo == "numcupom") return ecf_->GetNumCupom();
    if (campo == "numserie") return ecf_->GetNumSerie();
    if (campo == "numseriemfd") return ecf_->GetNumSerieMFD();
    // Reached for numecf and also for a name that none of the tests above recognises.
    return ecf_->GetNumECF();
  };
  // The ecfNenhum driver keeps ecf_ filled before a model is chosen, so ECF() and Operador() work
  // on a new component. release() hands the pointer to a deleter whose proprio is true, which
  // makes the component the owner.
  ecf_ = TOrviECFDriverPtr(CriaDriver(TOrviECFModelo::ecfNenhum, &device_).release());
  ecf_->Componente = this;
  ecf_->ConfigBarras = &ConfigBarras;
}

TOrviECF::~TOrviECF() {
  try {
    // Runs in the destructor body, while device_ and ecf_ still exist. A printer that fails to
    // close must not let an exception out, because one leaving a destructor ends the program.
    Desativar();
  } catch (...) {
  }
  if (ecfVirtual_) ecfVirtual_->LiberaECF(this);
  // A borrowed driver is not deleted along with ecf_, so its pointer back to this component has to
  // be cleared. An owned one is deleted with the members and needs nothing.
  if (!ecf_.get_deleter().proprio) ecf_->Componente = nullptr;
}

void TOrviECF::SetECFVirtual(TOrviECFVirtual* ecfVirtual) {
  if (ecfVirtual == ecfVirtual_) return;
  if (ativo_) throw EOrviECFErro("Não é possível mudar OrviECF.ECFVirtual com o componente ativo");
  TOrviECFVirtual* antigo = ecfVirtual_;
  // A model that uses the old virtual printer's driver falls back to none.
  if (antigo && !ecf_.get_deleter().proprio) SetModelo(TOrviECFModelo::ecfNenhum);
  // Stored before the virtual printers are told, so that a call back into SetECFVirtual with the
  // new pointer ends at the first test instead of going round again. The ECF() test below likewise
  // skips a printer already linked to this component.
  ecfVirtual_ = ecfVirtual;
  if (antigo) antigo->LiberaECF(this);
  if (ecfVirtual_ && ecfVirtual_->ECF() != this) ecfVirtual_->SetECF(this);
}

void TOrviECF::SetModelo(TOrviECFModelo modelo) {
  // UsaDriver leaves modelo_ as it was, so asking for that same model afterwards returns here and
  // keeps the driver put in by hand.
  if (modelo == modelo_) return;
  if (ativo_) throw EOrviECFErro("Não é possível mudar o Modelo com o ECF Ativo");
  if (modelo == TOrviECFModelo::ecfECFVirtual && !ecfVirtual_)
    throw EOrviECFErro("OrviECF.ECFVirtual não foi atribuido");
  // The references a and r point into the old driver and die with it at the reset below. What must
  // survive is therefore copied by value first.
  TOrviECFClass& a = *ecf_;
  // The settings that survive a change of model.
  const TOrviECFConfiguracao config = a;
  const int timeOut = a.TimeOut(), decPreco = a.DecimaisPreco(), decQtd = a.DecimaisQtd();
  const std::string operador = a.Operador;
  const TOrviECFRodape& r = a.InfoRodapeCupom();
  bool cupomMania = r.CupomMania, minasLegal = r.MinasLegal, paraibaLegal = r.ParaibaLegal,
       nlImprimir = r.NotaLegalDF.Imprimir, nlCredito = r.NotaLegalDF.ProgramaDeCredito,
       restImprimir = r.Restaurante.Imprimir;
  std::string md5 = r.MD5();

  if (!ecf_.get_deleter().proprio) ecf_->Componente = nullptr;
  // An owned driver is destroyed here, before its successor is built, so the two are never on
  // device_ at the same time.
  ecf_.reset();
  if (modelo == TOrviECFModelo::ecfECFVirtual)
    ecf_ = TOrviECFDriverPtr(&ecfVirtual_->ECFVirtualClass(), TOrviECFDriverDeleter{false});
  else
    ecf_ = TOrviECFDriverPtr(CriaDriver(modelo, &device_).release());
  TOrviECFClass& n = *ecf_;
  n.Componente = this;
  n.ConfigBarras = &ConfigBarras;
  // The cast limits the assignment to the shared configuration part; what the new driver set up
  // for itself outside that part stays.
  static_cast<TOrviECFConfiguracao&>(n) = config;
  // Through their writers: the device keeps the time-out, the decimals have their rules,
  // and a new operator is identified again.
  n.SetTimeOut(timeOut);
  SetOperador(operador);
  n.SetDecimaisPreco(decPreco);
  n.SetDecimaisQtd(decQtd);
  TOrviECFRodape& nr = n.InfoRodapeCupom();
  nr.CupomMania = cupomMania;
  nr.MinasLegal = minasLegal;
  nr.ParaibaLegal = paraibaLegal;
  nr.SetMD5(md5);
  nr.NotaLegalDF.Imprimir = nlImprimir;
  nr.NotaLegalDF.ProgramaDeCredito = nlCredito;
  nr.Restaurante.Imprimir = restImprimir;
  modelo_ = modelo;
}

std::string TOrviECF::DecodificarTagsFormatacao(const std::string& texto) {
  return tags_.DecodificarTagsFormatacao(texto);
}

// Takes ownership of the driver, which must not be null. Unlike SetModelo it carries no settings
// over, and since modelo_ is kept, Ativar still refuses while the model is ecfNenhum.
void TOrviECF::UsaDriver(std::unique_ptr<TOrviECFClass> driver) {
  if (ativo_) throw EOrviECFErro("Não é possível mudar o Modelo com o ECF Ativo");
  if (!ecf_.get_deleter().proprio) ecf_->Componente = nullptr;
  ecf_ = TOrviECFDriverPtr(driver.release());
  ecf_->Componente = this;
  ecf_->ConfigBarras = &ConfigBarras;
}

void TOrviECF::SetOperador(const std::string& operador) {
  // Setting the same name again leaves identificarOperador_ alone, so an operator already
  // identified is not sent to the printer once more on the next Ativar.
  if (operador == ecf_->Operador) return;
  ecf_->Operador = operador;
  identificarOperador_ = true;
}

void TOrviECF::Ativar() {
  if (ativo_) return;
  if (modelo_ == TOrviECFModelo::ecfNenhum) throw EOrviECFErro("Modelo não definido");
  // Trimmed and upper-cased only for this test, so " procurar " starts the search just as an empty
  // port does.
  std::string porta = platform::util::UpperCase(platform::util::Trim(device_.Porta()));
  if (porta.empty() || porta == "PROCURAR") {
    // Tests the class of the driver and not modelo_, so it also covers a virtual driver that came
    // in through UsaDriver.
    if (dynamic_cast<TOrviECFVirtualClass*>(ecf_.get())) throw EOrviECFErro("Porta não definida");
    // The search activates the component on the port it finds; without one the driver's own
    // activation below fails on the empty port.
    AcharPorta(3);
    // The search activated through a nested Ativar, which already did the steps below; going on
    // would do them twice.
    if (ativo_) return;
  }
  ecf_->Ativar();
  // Set once the driver is open and before the steps that follow: an OnChangeEstado handler then
  // sees the component as active, and the Desativar in the journal's catch block does its work
  // instead of returning at once.
  ativo_ = true;
  numSerieCache_.clear();
  TOrviECFEstado estado = Estado();
  if (estado == TOrviECFEstado::estVenda || estado == TOrviECFEstado::estPagamento) {
    // A coupon is open: the mirror goes on from where the printer is.
    bobina_.Itens = ecf_->GetNumUltItem();
    bobina_.SubTotalPagto = ecf_->GetSubtotal();
    bobina_.TotalPago = ecf_->GetTotalPago();
  }
  if (bobina_.EmUso()) bobina_.MemoLeParams();
  // The journal stays off for the non-fiscal and virtual models, and for a printer with an MFD
  // when the journal is set to ignore those.
  if (rfd_ && modelo_ != TOrviECFModelo::ecfNaoFiscal && modelo_ != TOrviECFModelo::ecfECFVirtual &&
      !(ecf_->MFD() && rfd_->IgnoraEcfMfd())) {
    try {
      rfd_->Ativar();
    } catch (...) {
      // Activation counts as failed when the journal can't start, so the printer is closed again
      // before the caller gets the error.
      Desativar();
      throw;
    }
  }
  if (identificarOperador_ && !ecf_->Operador.empty()) {
    try {
      ecf_->IdentificaOperador(ecf_->Operador);
      // Cleared only after the printer accepted the name. A refusal does not stop the activation,
      // and the flag stays on so that the next Ativar tries again.
      identificarOperador_ = false;
    } catch (...) {
    }
  }
}

void TOrviECF::Desativar() {
  if (!ativo_) return;
  SetComandoLOG(sys::DateToStr(sys::Now()) + " Desativar");
  ecf_->Desativar();
  ativo_ = false;
  if (RFDAtivo()) rfd_->Desativar();
}

TOrviECFEstado TOrviECF::Estado() {
  bool ignorar = ecf_->IgnorarErroSemPapel;
  ecf_->IgnorarErroSemPapel = true;
  SetComandoLOG("Estado");
  TOrviECFEstado lido = TOrviECFEstado::estDesconhecido;
  // The destructor writes the result to the log and restores the paper flag on both ways out,
  // return and exception. If GetEstado throws, lido still holds estDesconhecido and that is what
  // gets logged.
  struct Fim {
    TOrviECF* c;
    TOrviECFEstado& e;
    bool ignorar;
    ~Fim() {
      c->ecf_->GravaLog("  " + std::string(NomeEstado(e)));
      c->ecf_->IgnorarErroSemPapel = ignorar;
    }
  } fim{this, lido, ignorar};
  lido = ecf_->GetEstado();
  if (lido != ultimoEstadoObtido_) {
    TOrviECFEstado anterior = ultimoEstadoObtido_;
    try {
      if (OnChangeEstado) OnChangeEstado(anterior, lido);
    } catch (...) {
      // The new state is kept even when the handler throws, so the next reading of the same state
      // does not report the change a second time.
      ultimoEstadoObtido_ = lido;
      throw;
    }
    ultimoEstadoObtido_ = lido;
  }
  return lido;
}

bool TOrviECF::TestarDialog() {
  bool estava = ativo_;
  bool resultado = false;
  try {
    Ativar();
    std::string serie = ecf_->GetNumSerie(), numero = ecf_->GetNumECF();
    TDateTime dh = ecf_->GetDataHora();
    std::string texto = "Impressora: " + ecf_->ModeloStr() + "\r\nVersão: " + ecf_->GetNumVersao() +
                        "\r\nColunas: " + std::to_string(ecf_->Colunas()) + "\r\n\r\nNumero de Serie: " + serie +
                        "\r\nNumero do ECF: " + numero + "\r\nData / Hora: " +
                        sys::FormatDateTime("dd/mm/yyyy hh:nn:ss ", dh);
    // Shown only after all the readings succeeded; a driver without Mensagens skips the message
    // and the result is still given.
    if (ecf_->Mensagens) ecf_->Mensagens->Informa(texto);
    resultado = ativo_;
  } catch (...) {
    SetAtivo(estava);
    throw;
  }
  SetAtivo(estava);
  return resultado;
}

void TOrviECF::SetComandoLOG(const std::string& texto) {
  // The log text is held in code page 1252, where "ç" takes one byte instead of the two it has in
  // UTF-8. The last command and answer are emptied with it, so they can't be logged under the new
  // operation.
  ecf_->ComandoLOG = sys::Utf8ToCp1252(texto);
  ecf_->ComandoEnviado.clear();
  ecf_->RespostaComando.clear();
}


}  // namespace devices::ecf

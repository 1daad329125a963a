#pragma once
// TOrviECF: the fiscal-printer component. It owns the device and exactly one
// driver, chosen by Modelo (the factory carries the common settings over to
// the new driver), activates and deactivates it and reads the printer state.
//
// Built so far: construction, the model factory, Ativar / Desativar, Estado
// with OnChangeEstado, ComandoLOG and the component operations the driver's
// defaults go through (TOrviECFComponente), forwarded to the driver. The
// operation frame with its events, the coupon and non-fiscal operations, the
// mirror and the PAF-ECF links come with the next steps.
#include <functional>
#include <memory>
#include <string>

#include <platform/device/device.h>

#include "devices/ecf/driver/ecfclass.h"

namespace devices::ecf {

enum class TOrviECFModelo {
  ecfNenhum, ecfNaoFiscal, ecfBematech, ecfSweda, ecfDaruma, ecfSchalter, ecfMecaf, ecfYanco, ecfDataRegis,
  ecfUrano, ecfICash, ecfQuattro, ecfFiscNET, ecfEpson, ecfNCR, ecfSwedaSTX, ecfEscECF, ecfECFVirtual
};

class TOrviECF : public TOrviECFComponente {
 public:
  using TOrviECFOnChangeEstado = std::function<void(TOrviECFEstado anterior, TOrviECFEstado atual)>;

  TOrviECF();
  ~TOrviECF() override;
  TOrviECF(const TOrviECF&) = delete;
  TOrviECF& operator=(const TOrviECF&) = delete;

  platform::device::TOrviDevice& Device() { return device_; }
  TOrviECFClass& ECF() { return *ecf_; }

  TOrviECFModelo Modelo() const { return modelo_; }
  // Creates the model's driver, keeping the common settings of the old one.
  void SetModelo(TOrviECFModelo modelo);
  bool Ativo() const { return ativo_; }
  void SetAtivo(bool v) { v ? Ativar() : Desativar(); }
  void Ativar();
  void Desativar();
  // The printer state; OnChangeEstado fires when it differs from the last one read.
  TOrviECFEstado Estado();
  TOrviECFOnChangeEstado OnChangeEstado;

  // Sets the driver's log text of the next operation (and empties its last command and answer).
  void SetComandoLOG(const std::string& texto);
  const std::string& Operador() const { return ecf_->Operador; }
  void SetOperador(const std::string& operador);

  // The component operations of the driver's defaults (forwarded to the driver for now).
  void AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) override;
  void RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) override;
  void SubtotalizaNaoFiscal(double descontoAcrescimo, const std::string& mensagemRodape) override;
  void EfetuaPagamentoNaoFiscal(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                bool imprimeVinculado) override;
  void FechaNaoFiscal(const std::string& observacao, int indiceBMP) override;
  void CancelaNaoFiscal() override;
  void FechaRelatorio() override;
  void AbreRelatorioGerencial(int indice) override;
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  void LinhaCupomVinculado(const std::string& linha) override;
  void PulaLinhas(int numLinhas) override;
  void CortaPapel(bool corteParcial) override;
  void CarregaAliquotas() override;
  void LerTotaisAliquota() override;
  void CarregaTotalizadoresNaoTributados() override;
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override;
  void CarregaRelatoriosGerenciais() override;
  void CarregaComprovantesNaoFiscais() override;
  void LerTotaisComprovanteNaoFiscal() override;
  void CarregaUnidadesMedida() override;

  // The driver a model gets (the makers' drivers replace these rows as they come).
  static std::unique_ptr<TOrviECFClass> CriaDriver(TOrviECFModelo modelo, platform::device::TOrviDevice* device);

 private:
  platform::device::TOrviDevice device_;
  std::unique_ptr<TOrviECFClass> ecf_;
  TOrviECFModelo modelo_ = TOrviECFModelo::ecfNenhum;
  bool ativo_ = false;
  bool identificarOperador_ = true;
  TOrviECFEstado ultimoEstadoObtido_ = TOrviECFEstado::estNaoInicializada;
};

}  // namespace devices::ecf

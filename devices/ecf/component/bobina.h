#pragma once
// The paper-roll mirror: an on-screen copy of what the printer prints, as HTML
// or as plain text justified to a number of columns. Header, footer, item
// header and item mask come from the INI text MemoParams. The mirror is in
// use when a memo (a text sink) is linked or OnBobinaAdicionaLinhas is set.
#include <functional>
#include <string>
#include <vector>

namespace devices::ecf {

// Where the mirror's text blocks go (the host's memo control).
class TOrviECFMemo {
 public:
  virtual ~TOrviECFMemo() = default;
  virtual void Adiciona(const std::string& bloco) = 0;
};

class TOrviECFBobina {
 public:
  TOrviECFBobina();

  TOrviECFMemo* MemoBobina = nullptr;
  std::function<void(const std::string& linhas, const std::string& operacao)> OnBobinaAdicionaLinhas;
  // The printer's fields of the <code> markers (numcupom, numserie, numseriemfd, numecf).
  std::function<std::string(const std::string& campo)> CampoImpressora;

  const std::vector<std::string>& MemoParams() const { return params_; }
  void SetMemoParams(const std::vector<std::string>& linhas) { params_ = linhas; }
  bool EmUso() const { return MemoBobina || OnBobinaAdicionaLinhas; }

  std::string Operacao;
  int Colunas = 48;
  bool HTML = true;
  int HTMLTitleSize = 2;
  std::string HTMLFont = "<font size=\"2\" face=\"Lucida Console\">";
  std::string Cabecalho, Rodape, CabItens;
  std::string MascItens =
      "III CCCCCCCCCCCCCC DDDDDDDDDDDDDDDDDDDDDDDDDDDDDQQQQQQQQ UU x VVVVVVVVVVVVV AAAAAA TTTTTTTTTTTTT";
  int Itens = 0;
  double SubTotalPagto = 0, TotalPago = 0;

  void MemoLeParams();
  void IniciaDocumento();
  void AdicionaTitulo(const std::string& texto);
  void AdicionaLinha(const std::string& linhas);
  void Subtotaliza(double descontoAcrescimo);
  void Pagamento(const std::string& descricao, const std::string& observacao, double valor);
  std::string TraduzCode(std::string texto) const;

  // Money in the mirror: "," decimals and "." thousands whatever the station's settings.
  static std::string Dinheiro(const char* mascara, double valor);
  // Fills the positions of one mask letter with a field, left- or right-aligned.
  static std::string PreencheMascaraItem(const std::string& linha, const std::string& mascara, char letra,
                                         bool direita, const std::string& texto);

 private:
  std::string Plano(const std::string& linha) const;
  std::vector<std::string> params_;
};

}  // namespace devices::ecf

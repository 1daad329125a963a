/* Cheque transfers to third parties. A transfer writes its date into the
   first deposit column, or into the second one for a cheque returned once;
   DEP_REPASSE_CHE records which ('1' PRIDEP_CHE, '2' SEGDEP_CHE), so that
   cancelling the batch clears only the date the transfer set and a cheque
   transferred after a return keeps its first deposit. Batch numbers come
   from GNT_COD_REPASSE, raised past the highest COD_REPASSE when it lags,
   so two stations never write the same batch. */
ALTER TABLE CHEQUE ADD DEP_REPASSE_CHE CHAR(1);
CREATE SEQUENCE GNT_COD_REPASSE;
CREATE INDEX IX_CHEQUE_REPASSE ON CHEQUE (COD_REPASSE);

/* The NF-e program on the demo station: the interstate ICMS rates from São
   Paulo and the internal rates of the destinations the demo sells to, for
   the destination-state share of an interstate sale to a final consumer. */
INSERT INTO ICMS_INTER (UF_ORI, UF_DEST, ALIQ) VALUES ('SP', 'SP', 18);
INSERT INTO ICMS_INTER (UF_ORI, UF_DEST, ALIQ) VALUES ('SP', 'RJ', 12);
INSERT INTO ICMS_INTER (UF_ORI, UF_DEST, ALIQ) VALUES ('RJ', 'RJ', 20);
INSERT INTO ICMS_INTER (UF_ORI, UF_DEST, ALIQ) VALUES ('SP', 'MG', 12);
INSERT INTO ICMS_INTER (UF_ORI, UF_DEST, ALIQ) VALUES ('MG', 'MG', 18);
INSERT INTO ICMS_INTER (UF_ORI, UF_DEST, ALIQ) VALUES ('SP', 'BA', 7);
INSERT INTO ICMS_INTER (UF_ORI, UF_DEST, ALIQ) VALUES ('BA', 'BA', 20.5);
INSERT INTO ICMS_INTER (UF_ORI, UF_DEST, ALIQ) VALUES ('SP', 'PR', 12);
INSERT INTO ICMS_INTER (UF_ORI, UF_DEST, ALIQ) VALUES ('PR', 'PR', 19.5);
COMMIT;

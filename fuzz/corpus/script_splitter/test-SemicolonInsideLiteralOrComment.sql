SELECT 'a;
b;' FROM DUAL -- c;
;
SELECT 1 /* x;
*/ FROM DUAL;